/*
 * Turns callbacks that lay down Cairo paths into filled, stroked, shaded and blurred shapes, and
 * builds buttons, text and icons out of them. A shape is written once as a callback and replayed
 * for each layer, so its shadow, outline and fill share the same geometry. Layers are painted back
 * to front: shadow first, then edge or outline, then face and highlights. Text goes through Pango:
 * a size is found that fits, the layout is measured, and its glyph outlines then become a path
 * like the others. The fill and stroke helpers clear the context's current path before calling the
 * callback.
 */
#include "tools/assetgen/Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The radius is capped at half the shorter side, so a 40 by 10 box asked for 24 gets 5 and becomes
// a pill. Cairo joins the end of each arc to the start of the next with a straight line, which
// supplies the sides. Starting a new sub-path keeps a line from being drawn in from an earlier
// shape, so several shapes can share one path.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Walks points * 2 vertices, alternating the outer and inner radius. Five points give steps of 36
// degrees; y grows downward, so a rotation of -90 puts the first tip straight above the centre.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = (rotationDeg + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The left half runs from the bottom tip up to the cleft and the right half mirrors it back down.
// The tip lies 0.46 of size below cy; drawBonusHeart measures its fill levels from that same
// figure, so the two must change together.
void heartPath(cairo_t* cr, double cx, double cy, double size) {
    // Two lobes and a point, drawn in a box of `size` centred on (cx, cy).
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.92);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.0, cy + s * 0.2, cx - s * 1.0, cy - s * 0.3);
    cairo_curve_to(cr, cx - s * 1.0, cy - s * 0.82, cx - s * 0.3, cy - s * 1.0, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 1.0, cx + s * 1.0, cy - s * 0.82, cx + s * 1.0, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.2, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.92);
    cairo_close_path(cr);
}

// Each rounding is a cubic with the quarter circle's handles.
void roundedPolygonPath(cairo_t* cr, const std::vector<Point>& pts, const std::vector<double>& radii) {
    constexpr double kArc = 0.5523;   // a cubic's handle for a quarter circle, per unit radius
    const size_t n = pts.size();
    // Gives the point d along the way from one point to the other. The two must differ, since the
    // distance between them is a divisor; neighbouring corners therefore cannot coincide.
    auto toward = [](Point from, Point to, double d) {
        const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        return Point{from.x + dx / len * d, from.y + dy / len * d};
    };
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        const Point p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        const double r = radii[i];
        // The rounding starts and ends r away from the corner along its two edges. For a corner at
        // (0, 0) with neighbours (0, 10) and (10, 0) and r = 4, the curve runs from (0, 4) to (4,
        // 0). Two radii on one edge must together fit in its length, and radii needs an entry for
        // each point.
        const Point in = toward(p, prev, r), out = toward(p, next, r);
        if (i == 0) cairo_move_to(cr, in.x, in.y); else cairo_line_to(cr, in.x, in.y);
        // With r = 0 both ends fall on the corner itself, and the handles would divide by a zero
        // length.
        if (r > 0) {
            const Point c1 = toward(in, p, r * kArc), c2 = toward(out, p, r * kArc);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, out.x, out.y);
        }
    }
    cairo_close_path(cr);
}

void fillPath(cairo_t* cr, const PathFn& path, Rgba c) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// The gradient is set in the context's current coordinates, so it turns with a rotated shape.
// Outside y0 to y1 Cairo continues the nearest end colour.
void fillPathVertical(cairo_t* cr, const PathFn& path, double y0, Rgba top, double y1, Rgba bottom) {
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this releases only the one from its
    // creation.
    cairo_pattern_destroy(g);
}

// The line is centred on the path, so half of width falls on each side. The width, join and cap
// stay set on the context afterwards.
void strokePath(cairo_t* cr, const PathFn& path, Rgba c, double width) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

namespace {

// One horizontal and one vertical box-blur pass over an A8 buffer.
void boxBlur(std::vector<uint8_t>& px, int w, int h, int stride, int radius) {
    if (radius < 1) return;
    std::vector<uint8_t> tmp(px.size());
    const int span = radius * 2 + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        const uint8_t* row = &px[y * stride];
        for (int x = -radius; x <= radius; ++x) sum += row[std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            tmp[y * stride + x] = static_cast<uint8_t>(sum / span);
            sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -radius; y <= radius; ++y) sum += tmp[std::clamp(y, 0, h - 1) * stride + x];
        for (int y = 0; y < h; ++y) {
            px[y * stride + x] = static_cast<uint8_t>(sum / span);
            sum += tmp[std::min(y + radius + 1, h - 1) * stride + x] - tmp[std::max(y - radius, 0) * stride + x];
        }
    }
}

} // namespace

// Draws the silhouette into an alpha-only mask as large as the target, blurs it and paints the
// colour through it. The target must be an image surface, as its pixel size is read directly.
void softShadow(cairo_t* cr, const PathFn& path, double blur, double dx, double dy, Rgba c) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    // The mask takes over the caller's transform so that the silhouette lands on the same pixels
    // as the shape it belongs to.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(mc, &m);
    // The callback may also paint by itself, as drawSpinRing's does: its marks go straight into
    // the mask, and the fill below then finds no path left.
    path(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);

    // The pixels are read only after the flush above, and the surface is marked dirty once they
    // are written back, so that Cairo sees the change. Rows are stride bytes apart, which can be
    // more than w.
    const int stride = cairo_image_surface_get_stride(mask);
    uint8_t* data = cairo_image_surface_get_data(mask);
    std::vector<uint8_t> px(data, data + stride * h);
    // Three box passes approximate a Gaussian of the requested radius.
    const int r = std::max(1, static_cast<int>(std::lround(blur / 1.7)));
    for (int i = 0; i < 3; ++i) boxBlur(px, w, h, stride, r);
    std::copy(px.begin(), px.end(), data);
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    // The mask is already in target pixels, so the transform is dropped. The offset is thus in
    // pixels too, and a rotated shape's shadow still falls in the screen's direction.
    cairo_identity_matrix(cr);
    setColor(cr, c);
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

// The darker shape takes the full height and the face covers all but the bottom look.lip of it:
// with h = 60 and lip = 8 the face is 52 high. The lip is thus part of h, while the shadow falls
// outside it.
void pressableRect(cairo_t* cr, double x, double y, double w, double h, const ButtonLook& look) {
    const double faceH = h - look.lip;
    auto whole = [&](cairo_t* c) { roundedRectPath(c, x, y, w, h, look.radius); };
    auto face = [&](cairo_t* c) { roundedRectPath(c, x, y, w, faceH, look.radius); };
    softShadow(cr, whole, look.shadowBlur, 0, look.shadowBlur * 0.5, rgb(0, 0, 0, 0.45));
    fillPath(cr, whole, darker(look.face, 0.35));
    fillPathVertical(cr, face, y, lighter(look.face, 0.18), y + faceH, look.face);
    // A thin light along the top edge reads as a rounded, raised face.
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    auto gloss = [&](cairo_t* c) { roundedRectPath(c, x + 4, y + 3, w - 8, faceH * 0.42, look.radius * 0.8); };
    // The light fades out at 0.45 of the face height. For a face 52 high that is 23.4 down, just
    // before the gloss shape ends at 24.84, so its lower edge doesn't show.
    fillPathVertical(cr, gloss, y, rgb(255, 255, 255, 0.22), y + faceH * 0.45, rgb(255, 255, 255, 0.0));
    cairo_restore(cr);
}

void pressableCircle(cairo_t* cr, double cx, double cy, double radius, const ButtonLook& look) {
    // Shrinking the radius and raising the centre by half the lip keeps the tops level and leaves
    // the whole lip at the bottom. With cy = 60, radius 50 and lip 8, both start at 10, but the
    // face ends at 102 and the button at 110.
    const double faceR = radius - look.lip / 2;
    const double faceCy = cy - look.lip / 2;
    auto whole = [&](cairo_t* c) { circlePath(c, cx, cy, radius); };
    auto face = [&](cairo_t* c) { circlePath(c, cx, faceCy, faceR); };
    softShadow(cr, whole, look.shadowBlur, 0, look.shadowBlur * 0.5, rgb(0, 0, 0, 0.45));
    fillPath(cr, whole, darker(look.face, 0.35));
    fillPathVertical(cr, face, faceCy - faceR, lighter(look.face, 0.2), faceCy + faceR, look.face);
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    // This circle reaches above the face, so the clip is what holds the light inside it.
    auto gloss = [&](cairo_t* c) { circlePath(c, cx, faceCy - faceR * 0.55, faceR * 0.8); };
    fillPathVertical(cr, gloss, faceCy - faceR, rgb(255, 255, 255, 0.22), faceCy, rgb(255, 255, 255, 0.0));
    cairo_restore(cr);
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref. Throws when a glyph
// is missing, after releasing the layout itself.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextLook& look, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // No hinting: the same outlines at every size and on every machine.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    // The context was altered in place, so the layout has to be told to discard what it worked out
    // with the old options.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(fo);
    PangoFontDescription* fd = pango_font_description_from_string(look.family.c_str());
    pango_font_description_set_weight(fd, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in pixels rather than points, counted in Pango units.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // A picture with boxes for missing glyphs must never ship: stop with the reason instead.
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
        g_object_unref(layout);
        throw std::runtime_error("no installed font can draw \"" + text + "\" (are fonts-dejavu-core and "
                                 "fonts-wqy-zenhei installed?)");
    }
    return layout;
}

// Takes 5% off the size until the ink plus the outline on both sides fits maxWidth. If 300 wide at
// size 48 must fit 270, the widths go roughly 285, 270.8, 257, ending near size 41. After 40 steps
// it stops at about 13% of the starting size, whether or not the text fits.
double fittingSize(cairo_t* cr, const std::string& text, const TextLook& look) {
    double size = look.size;
    if (look.maxWidth <= 0) return size;
    for (int i = 0; i < 40; ++i) {
        PangoLayout* layout = makeLayout(cr, text, look, size);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        g_object_unref(layout);
        if (ink.width + look.outline * 2 <= look.maxWidth) break;
        size *= 0.95;
    }
    return size;
}

} // namespace

// Measures after any shrinking to maxWidth, and leaves the outline and shadow out. Either result
// pointer may be null.
void measureText(cairo_t* cr, const std::string& text, const TextLook& look, double* width, double* height) {
    PangoLayout* layout = makeLayout(cr, text, look, fittingSize(cr, text, look));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    if (width) *width = ink.width;
    if (height) *height = ink.height;
}

void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double cy, const TextLook& look) {
    PangoLayout* layout = makeLayout(cr, text, look, fittingSize(cr, text, look));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The ink may start away from the layout's origin, so that offset is taken out as well. With
    // cx = 100, ink.x = 2 and a width of 40, x is 78 and the ink spans 80 to 120.
    const double x = cx - ink.x - ink.width / 2.0;
    const double y = cy - ink.y - ink.height / 2.0;
    auto glyphs = [&](cairo_t* c) {
        cairo_move_to(c, x, y);
        pango_cairo_layout_path(c, layout);
    };
    if (look.shadow) softShadow(cr, glyphs, 4, 0, 3, rgb(0, 0, 0, 0.5));
    // The fill painted next hides the inner half of the stroke, so the width is doubled to leave
    // look.outline showing outside the glyphs.
    if (look.outline > 0) strokePath(cr, glyphs, look.outlineColor, look.outline * 2);
    fillPath(cr, glyphs, look.color);
    // The glyphs callback uses the layout each time it runs, so it is released only after the last
    // layer.
    g_object_unref(layout);
}

void iconCoin(cairo_t* cr, double cx, double cy, double radius) {
    auto disc = [&](cairo_t* c) { circlePath(c, cx, cy, radius); };
    fillPath(cr, disc, palette::goldDeep);
    // The face is smaller and sits slightly high, so the dark disc shows as a thicker edge below:
    // at radius 50, 2 at the top and 8 at the bottom.
    auto face = [&](cairo_t* c) { circlePath(c, cx, cy - radius * 0.06, radius * 0.9); };
    fillPathVertical(cr, face, cy - radius, rgb(255, 226, 110), cy + radius, palette::gold);
    auto rim = [&](cairo_t* c) { circlePath(c, cx, cy - radius * 0.06, radius * 0.66); };
    strokePath(cr, rim, withAlpha(palette::goldDeep, 0.8), radius * 0.09);
    // A star stamped in the middle, as on a token.
    auto star = [&](cairo_t* c) { starPath(c, cx, cy - radius * 0.06, radius * 0.42, radius * 0.19, 5); };
    fillPath(cr, star, palette::goldDeep);
    auto shine = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // Angles run clockwise on screen, so 198 to 261 degrees is the upper left of the face.
        cairo_arc(c, cx, cy - radius * 0.06, radius * 0.78, M_PI * 1.1, M_PI * 1.45);
    };
    strokePath(cr, shine, rgb(255, 255, 255, 0.7), radius * 0.1);
}

void iconPlay(cairo_t* cr, double cx, double cy, double size, Rgba c) {
    auto tri = [&](cairo_t* k) {
        const double s = size / 2;
        cairo_move_to(k, cx - s * 0.55, cy - s * 0.75);
        cairo_line_to(k, cx + s * 0.8, cy);
        cairo_line_to(k, cx - s * 0.55, cy + s * 0.75);
        cairo_close_path(k);
    };
    fillPath(cr, tri, c);
    // Stroking in the same colour rounds the corners and grows the triangle by size * 0.05. The
    // stroke overlaps the fill, so a translucent colour would show a denser band there.
    strokePath(cr, tri, c, size * 0.1);
}

void iconVideo(cairo_t* cr, double cx, double cy, double size, Rgba c) {
    // At size 100 the body runs from cx - 50 to cx + 22 and the lens from cx + 24 to cx + 50,
    // leaving a gap of 2 between them.
    const double w = size * 0.72, h = size * 0.56;
    auto body = [&](cairo_t* k) { roundedRectPath(k, cx - size / 2, cy - h / 2, w, h, size * 0.1); };
    fillPath(cr, body, c);
    auto lens = [&](cairo_t* k) {
        cairo_move_to(k, cx - size / 2 + w + size * 0.02, cy - h * 0.1);
        cairo_line_to(k, cx + size / 2, cy - h * 0.42);
        cairo_line_to(k, cx + size / 2, cy + h * 0.42);
        cairo_line_to(k, cx - size / 2 + w + size * 0.02, cy + h * 0.1);
        cairo_close_path(k);
    };
    fillPath(cr, lens, c);
}

void iconSpinArrows(cairo_t* cr, double cx, double cy, double radius, double width, Rgba c) {
    // Two arcs chasing each other clockwise, each ending in an arrow head.
    for (int i = 0; i < 2; ++i) {
        // The arcs span 21.6 to 144 and 201.6 to 324 degrees; the gaps leave room for the heads.
        const double a0 = M_PI * (i + 0.12), a1 = M_PI * (i + 0.8);
        auto arc = [&](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_arc(k, cx, cy, radius, a0, a1);
        };
        strokePath(cr, arc, c, width);
        const double hx = cx + radius * std::cos(a1), hy = cy + radius * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);   // direction of travel (clockwise)
        const double nx = std::cos(a1), ny = std::sin(a1);
        // The tip lies 1.6 widths ahead of the arc's end and the base 0.3 behind it, so the head
        // covers the arc's round cap. The base reaches 1.3 widths to either side, so the icon
        // extends beyond radius by that much.
        auto head = [&](cairo_t* k) {
            cairo_move_to(k, hx + tx * width * 1.6, hy + ty * width * 1.6);
            cairo_line_to(k, hx + nx * width * 1.3 - tx * width * 0.3, hy + ny * width * 1.3 - ty * width * 0.3);
            cairo_line_to(k, hx - nx * width * 1.3 - tx * width * 0.3, hy - ny * width * 1.3 - ty * width * 0.3);
            cairo_close_path(k);
        };
        fillPath(cr, head, c);
    }
}

} // namespace assetgen
