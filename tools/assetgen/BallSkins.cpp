// The 21 ball skins. The ball fills its frame (the game sizes the physics circle from the
// picture's box), and each has its own colour or motif so it is known at a glance.
#include <cmath>

#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// Centre and radius in picture pixels. The patterns measure themselves as fractions of r, so a
// skin keeps its look at another picture size; only the rim rings in shade have fixed widths.
struct Ball {
    double cx, cy, r;
};

// Light from the upper left and a darker rim turn any flat pattern into a sphere.
void shade(cairo_t* cr, const Ball& b) {
    cairo_save(cr);
    // A path left over from earlier drawing would join the circle and widen the clip, so it is
    // dropped first.
    cairo_new_path(cr);
    circlePath(cr, b.cx, b.cy, b.r);
    cairo_clip(cr);
    // The dark rim is clear out to 0.55 r and then deepens to 0.38 at the edge; at 0.775 r, half
    // way, it is 0.19.
    cairo_pattern_t* rim = cairo_pattern_create_radial(b.cx, b.cy, b.r * 0.55, b.cx, b.cy, b.r);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0.1, 0.38);
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    // y grows downwards, so subtracting moves the highlight up and to the left. It lies about 0.54
    // r from the centre and fades out over 0.7 r, which reaches past the outline; the clip trims
    // the rest.
    const double hx = b.cx - b.r * 0.36, hy = b.cy - b.r * 0.4;
    cairo_pattern_t* light = cairo_pattern_create_radial(hx, hy, 0, hx, hy, b.r * 0.7);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.65);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // Lifts the clip, which would otherwise shave the outer edge of the rim rings.
    cairo_restore(cr);
    // A rim that reads on every board: a dark ring outside for the light level colours and a
    // white ring just inside it for the dark ones, whatever the skin's own colours are.
    strokePath(cr, [&](cairo_t* c) { circlePath(c, b.cx, b.cy, b.r - 3); }, rgb(16, 16, 28), 6);
    // The dark ring, 6 wide about r - 3, covers r - 6 to r. This one, 3 wide about r - 7, covers r
    // - 8.5 to r - 5.5, so the two overlap by half a pixel and no skin colour shows between them.
    strokePath(cr, [&](cairo_t* c) { circlePath(c, b.cx, b.cy, b.r - 7); }, rgb(255, 255, 255, 0.95), 3);
}

// Covers the whole disc, so a skin has to call it before its pattern.
void base(cairo_t* cr, const Ball& b, Rgba c) {
    fillPath(cr, [&](cairo_t* k) { circlePath(k, b.cx, b.cy, b.r); }, c);
}

// Runs `inside` clipped to the ball.
template <typename F>
void clipped(cairo_t* cr, const Ball& b, F inside) {
    // A clip can only shrink until a restore, so the save and restore pair keeps this one from
    // limiting what is drawn next.
    cairo_save(cr);
    cairo_new_path(cr);
    circlePath(cr, b.cx, b.cy, b.r);
    cairo_clip(cr);
    inside();
    cairo_restore(cr);
}

void smile(cairo_t* cr, const Ball& b) {
    base(cr, b, palette::yellow);
    for (double dx : {-0.32, 0.32})
        fillPath(cr, [&](cairo_t* c) { circlePath(c, b.cx + dx * b.r, b.cy - 0.2 * b.r, b.r * 0.11); }, palette::ink);
    // With y down, angles run clockwise on screen: from 0.35 to pi - 0.35 the arc passes pi / 2,
    // the lowest point, which makes a smile. The new sub-path stops cairo from joining the arc to
    // an earlier point.
    strokePath(cr, [&](cairo_t* c) { cairo_new_sub_path(c); cairo_arc(c, b.cx, b.cy + 0.02 * b.r, b.r * 0.5, 0.35, M_PI - 0.35); },
               palette::ink, b.r * 0.1);
}

void watermelon(cairo_t* cr, const Ball& b) {
    base(cr, b, rgb(90, 200, 90));
    clipped(cr, b, [&] {
        // Stripe centres run from -1.02 r to 1.02 r, so the clip leaves only slivers of the outer
        // two.
        for (int i = -3; i <= 3; ++i) {
            const double x = b.cx + i * b.r * 0.34;
            strokePath(cr, [&](cairo_t* c) {
                cairo_move_to(c, x, b.cy - b.r);
                // The control points pull to opposite sides, which bends each stripe into a slight
                // S.
                cairo_curve_to(c, x + b.r * 0.12, b.cy - b.r * 0.4, x - b.r * 0.12, b.cy + b.r * 0.4, x, b.cy + b.r);
            }, rgb(30, 110, 50), b.r * 0.13);
        }
    });
}

void orangeFruit(cairo_t* cr, const Ball& b) {
    base(cr, b, palette::orange);
    clipped(cr, b, [&] {
        for (int i = 0; i < 6; ++i) {
            // Spokes stand 60 degrees apart; the 0.3 turn keeps them off the horizontal and
            // vertical.
            const double a = i * M_PI / 3 + 0.3;
            strokePath(cr, [&](cairo_t* c) {
                cairo_move_to(c, b.cx, b.cy);
                cairo_line_to(c, b.cx + std::cos(a) * b.r, b.cy + std::sin(a) * b.r);
            }, rgb(255, 220, 160, 0.7), b.r * 0.06);
        }
    });
    fillPath(cr, [&](cairo_t* c) {
        // The squashed circle becomes a tilted leaf, 0.24 r by 0.12 r in half axes. Cairo keeps
        // path points already transformed, so restoring before the fill leaves the shape as it is.
        cairo_save(c);
        cairo_translate(c, b.cx + b.r * 0.18, b.cy - b.r * 0.78);
        cairo_rotate(c, -0.5);
        cairo_scale(c, 1, 0.5);
        circlePath(c, 0, 0, b.r * 0.24);
        cairo_restore(c);
    }, rgb(60, 170, 70));
}

void twoTone(cairo_t* cr, const Ball& b) {
    base(cr, b, palette::cyan);
    clipped(cr, b, [&] {
        // Three corners of the square round the ball make a triangle over the upper left half; its
        // long side passes through the centre and the clip cuts off the corners.
        fillPath(cr, [&](cairo_t* c) {
            cairo_move_to(c, b.cx - b.r, b.cy - b.r);
            cairo_line_to(c, b.cx + b.r, b.cy - b.r);
            cairo_line_to(c, b.cx - b.r, b.cy + b.r);
            cairo_close_path(c);
        }, palette::yellow);
        // Drawn after the triangle, along its long side, to cover the seam between the colours.
        strokePath(cr, [&](cairo_t* c) {
            cairo_move_to(c, b.cx + b.r, b.cy - b.r);
            cairo_line_to(c, b.cx - b.r, b.cy + b.r);
        }, palette::white, b.r * 0.1);
    });
}

void target(cairo_t* cr, const Ball& b) {
    const Rgba rings[] = {palette::red, palette::white, palette::red, palette::white, palette::red};
    // Largest disc first: radii of 1, 0.8, 0.6, 0.4 and 0.2 r each leave a ring of the previous
    // one showing. The first is the full ball, so no base is needed.
    for (int i = 0; i < 5; ++i)
        fillPath(cr, [&](cairo_t* c) { circlePath(c, b.cx, b.cy, b.r * (1 - i * 0.2)); }, rings[i]);
}

void candy(cairo_t* cr, const Ball& b) {
    base(cr, b, palette::white);
    clipped(cr, b, [&] {
        // Stripes are 0.25 r wide every 0.5 r, giving equal pink and white. Their offsets run from
        // -2 r to 2 r, while the ball spans only about 1.41 r either way along that slant, so no
        // part is left bare.
        for (int i = -4; i <= 4; ++i) {
            const double x = b.cx + i * b.r * 0.5;
            fillPath(cr, [&](cairo_t* c) {
                cairo_move_to(c, x - b.r, b.cy + b.r);
                cairo_line_to(c, x - b.r + b.r * 0.25, b.cy + b.r);
                cairo_line_to(c, x + b.r + b.r * 0.25, b.cy - b.r);
                cairo_line_to(c, x + b.r, b.cy - b.r);
                cairo_close_path(c);
            }, palette::pink);
        }
    });
}

void planet(cairo_t* cr, const Ball& b) {
    base(cr, b, palette::violet);
    clipped(cr, b, [&] {
        for (double y : {-0.45, 0.1, 0.55})
            fillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, b.cx - b.r, b.cy + y * b.r, 2 * b.r, b.r * 0.14); },
                     rgb(255, 255, 255, 0.16));
    });
    // The ring stays inside the ball's outline so the ball still reads as round.
    strokePath(cr, [&](cairo_t* c) {
        // The restore comes before the stroke, so only the ellipse is squashed and not the pen;
        // the line keeps an even width. The ring reaches 0.86 r plus half its width, 0.91 r.
        cairo_save(c);
        cairo_translate(c, b.cx, b.cy);
        cairo_rotate(c, -0.35);
        cairo_scale(c, 1, 0.28);
        circlePath(c, 0, 0, b.r * 0.86);
        cairo_restore(c);
    }, palette::yellow, b.r * 0.1);
}

void starBall(cairo_t* cr, const Ball& b) {
    base(cr, b, rgb(40, 70, 200));
    fillPath(cr, [&](cairo_t* c) { starPath(c, b.cx, b.cy + b.r * 0.05, b.r * 0.62, b.r * 0.27, 5); }, palette::yellow);
}

void eye(cairo_t* cr, const Ball& b) {
    // Painted back to front: white, iris, pupil, glint. The pupil sits a little further off centre
    // than the iris, and the glint lies up and left of the pupil's centre, on the side shade
    // lights.
    base(cr, b, palette::white);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, b.cx + b.r * 0.08, b.cy + b.r * 0.05, b.r * 0.5); }, palette::cyan);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, b.cx + b.r * 0.12, b.cy + b.r * 0.07, b.r * 0.24); }, palette::ink);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, b.cx + b.r * 0.02, b.cy - b.r * 0.05, b.r * 0.08); }, palette::white);
}

void dots(cairo_t* cr, const Ball& b) {
    base(cr, b, palette::red);
    clipped(cr, b, [&] {
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) {
                // Odd rows move half a step sideways. For y = -1 the remainder is -1, which still
                // counts as true, so rows above and below the centre shift alike.
                const double px = b.cx + x * b.r * 0.5 + (y % 2 ? b.r * 0.25 : 0), py = b.cy + y * b.r * 0.45;
                fillPath(cr, [&](cairo_t* c) { circlePath(c, px, py, b.r * 0.12); }, palette::white);
            }
    });
}

void rainbow(cairo_t* cr, const Ball& b) {
    // Eight wedges of 45 degrees close the circle, so no base is needed.
    for (int i = 0; i < 8; ++i) {
        fillPath(cr, [&](cairo_t* c) {
            cairo_move_to(c, b.cx, b.cy);
            cairo_arc(c, b.cx, b.cy, b.r, i * M_PI / 4, (i + 1) * M_PI / 4);
            cairo_close_path(c);
        }, palette::level[i]);
    }
    // The hub hides the point where the wedges meet.
    fillPath(cr, [&](cairo_t* c) { circlePath(c, b.cx, b.cy, b.r * 0.18); }, palette::white);
}

void glowCore(cairo_t* cr, const Ball& b) {
    // The stops are opaque, so this gradient serves as the base too. Setting it as the source
    // takes a reference of its own, which is why the pattern can be destroyed here.
    cairo_pattern_t* g = cairo_pattern_create_radial(b.cx, b.cy, 0, b.cx, b.cy, b.r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.3, 1, 0.45, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.05, 0.5);
    cairo_new_path(cr);
    circlePath(cr, b.cx, b.cy, b.r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// index must lie in 0..20: values without a case of their own go to the palette lookup.
void drawSkin(cairo_t* cr, int w, int h, int index) {
    // The radius comes from the width alone, so the picture must be at least as high as it is
    // wide. The 1.5 pixels leave room for the soft edge: a width of 100 gives r = 48.5.
    const Ball b{w / 2.0, h / 2.0, w / 2.0 - 1.5};
    switch (index) {
    case 0: base(cr, b, rgb(244, 244, 252)); break;
    case 9: smile(cr, b); break;
    case 10: watermelon(cr, b); break;
    case 11: orangeFruit(cr, b); break;
    case 12: twoTone(cr, b); break;
    case 13: target(cr, b); break;
    case 14: candy(cr, b); break;
    case 15: planet(cr, b); break;
    case 16: starBall(cr, b); break;
    case 17: eye(cr, b); break;
    case 18: dots(cr, b); break;
    case 19: rainbow(cr, b); break;
    case 20: glowCore(cr, b); break;
    default: base(cr, b, palette::level[static_cast<size_t>(index - 1)]); break;   // 1..8: the level colours
    }
    // Last, so that light and rim lie over the pattern.
    shade(cr, b);
}

} // namespace

void addBallSkins(DrawerMap& out) {
    // Only registers the drawers. i is captured by value because they run after the loop has
    // ended.
    for (int i = 0; i <= 20; ++i)
        out["skin_" + std::to_string(i) + ".png"] = [i](cairo_t* cr, int w, int h) { drawSkin(cr, w, h, i); };
}

} // namespace assetgen
