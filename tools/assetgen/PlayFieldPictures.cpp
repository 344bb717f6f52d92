// The pictures of the play field: the white dot, the pause key, the spin ring, the strip, the
// coin, the crown, the tutorial hand, the bonus hearts, the two tool keys and the stopwatch.
#include <cmath>

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

void drawDot(cairo_t* cr, int w, int h) {
    // A bright disc (white: the game tints it) inside a thin dark rim. The rim keeps the cut's
    // ends and the lives icon apart from the lightest board; kept thin, it leaves a small burst
    // piece its tint instead of turning it into a dark speck.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1, rim = kDotRim;
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, r); }, rgb(16, 16, 28));
    auto face = [&](cairo_t* c) { circlePath(c, cx, cy, r - rim); };
    fillPathVertical(cr, face, cy - r, palette::white, cy + r, rgb(236, 238, 246));
}

void drawPauseKey(cairo_t* cr, int w, int h) {
    ButtonLook look{palette::violet, 22, 7, 4};
    pressableRect(cr, 5, 3, w - 10, h - 8, look);
    const double faceCy = 3 + (h - 8 - look.lip) / 2.0;
    for (double x : {w / 2.0 - 13, w / 2.0 + 5}) {
        auto bar = [&](cairo_t* c) { roundedRectPath(c, x, faceCy - 17, 9, 34, 4); };
        fillPath(cr, bar, palette::white);
    }
}

void drawSpinRing(cairo_t* cr, int w, int h) {
    // The game shows this ring a little larger than drawn: bold arrows under a blurred shadow
    // (a hard offset copy would give every edge a second jagged one) stay smooth when scaled.
    const double cx = w / 2.0, cy = h / 2.0, width = 12;
    softShadow(cr, [&](cairo_t* c) { iconSpinArrows(c, cx, cy, w * 0.4, width, palette::white); }, 3, 0, 2,
               rgb(0, 0, 0, 0.4));
    iconSpinArrows(cr, cx, cy, w * 0.4, width, palette::white);
}

void drawStrip(cairo_t* cr, int w, int h) {
    // A white core between two deep-grey edges. Tinted in the level colour it is the progress
    // strip: the edges come out a deep shade of that colour, a bevel rather than black tape.
    // Squeezed into a growing cut's bar the core stands out on the darker boards and the edges
    // on the lighter ones. A bar is 8 points high, 4 or 5 pixels on a 720-pixel screen, so the
    // renderer samples this picture every 30-odd rows: each edge is a quarter of the height so
    // that a sample always lands in it, wherever the bar sits.
    const double edge = h * 0.24;
    setColor(cr, rgb(kStripEdge[0], kStripEdge[1], kStripEdge[2]));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, edge, w, h - 2 * edge);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void drawCoin(cairo_t* cr, int w, int h) {
    const double r = w / 2.0 - 4;
    softShadow(cr, [&](cairo_t* c) { circlePath(c, w / 2.0, h / 2.0, r); }, 3, 0, 2, rgb(0, 0, 0, 0.4));
    iconCoin(cr, w / 2.0, h / 2.0 - 1, r);
}

void drawCrown(cairo_t* cr, int w, int h) {
    auto crown = [&](cairo_t* c) {
        const double l = w * 0.1, r = w * 0.9, top = h * 0.2, band = h * 0.68, bottom = h * 0.86;
        cairo_move_to(c, l, band);
        cairo_line_to(c, l - 2, top + h * 0.12);
        cairo_line_to(c, w * 0.3, h * 0.46);
        cairo_line_to(c, w * 0.5, top - 4);
        cairo_line_to(c, w * 0.7, h * 0.46);
        cairo_line_to(c, r + 2, top + h * 0.12);
        cairo_line_to(c, r, band);
        cairo_line_to(c, r, bottom - 6);
        cairo_curve_to(c, r, bottom, r, bottom, r - 6, bottom);
        cairo_line_to(c, l + 6, bottom);
        cairo_curve_to(c, l, bottom, l, bottom, l, bottom - 6);
        cairo_close_path(c);
    };
    softShadow(cr, crown, 5, 0, 4, rgb(0, 0, 0, 0.45));
    fillPathVertical(cr, crown, 0, rgb(255, 230, 120), h, palette::goldDeep);
    strokePath(cr, crown, darker(palette::goldDeep, 0.25), 4);
    // Band across the foot with three gems in level colours.
    auto band = [&](cairo_t* c) { cairo_rectangle(c, w * 0.1 + 2, h * 0.66, w * 0.8 - 4, h * 0.08); };
    fillPath(cr, band, withAlpha(darker(palette::goldDeep, 0.2), 0.6));
    const Rgba gems[3] = {palette::cyan, palette::red, palette::green};
    for (int i = 0; i < 3; ++i) {
        const double gx = w * (0.3 + 0.2 * i), gy = h * 0.77;
        fillPath(cr, [&](cairo_t* c) { circlePath(c, gx, gy, h * 0.06); }, gems[i]);
        fillPath(cr, [&](cairo_t* c) { circlePath(c, gx - 2, gy - 2, h * 0.022); }, rgb(255, 255, 255, 0.8));
    }
    for (double x : {w * 0.08, w * 0.5, w * 0.92}) {
        const double y = x == w * 0.5 ? h * 0.14 : h * 0.3;
        fillPath(cr, [&](cairo_t* c) { circlePath(c, x, y, h * 0.065); }, rgb(255, 236, 150));
        strokePath(cr, [&](cairo_t* c) { circlePath(c, x, y, h * 0.065); }, darker(palette::goldDeep, 0.25), 3);
    }
}

void drawHand(cairo_t* cr, int w, int h) {
    // A pointing hand whose fingertip is the picture's top-left corner (the game anchors it
    // there), leaning so the hand trails down and to the right.
    cairo_save(cr);
    cairo_translate(cr, 26, 14);
    cairo_rotate(cr, -0.45);
    auto hand = [&](cairo_t* c) {
        roundedRectPath(c, -17, 0, 34, 118, 17);                 // index finger
        roundedRectPath(c, -22, 76, 118, 104, 34);               // palm
        roundedRectPath(c, 14, 64, 30, 62, 15);                  // middle finger, folded
        roundedRectPath(c, 42, 70, 30, 58, 15);                  // ring finger, folded
        roundedRectPath(c, 68, 80, 28, 52, 14);                  // little finger, folded
        roundedRectPath(c, -52, 104, 64, 30, 15);                // thumb
    };
    softShadow(cr, hand, 6, 4, 6, rgb(0, 0, 0, 0.45));
    strokePath(cr, hand, palette::ink, 8);
    fillPathVertical(cr, hand, 0, palette::white, 180, rgb(226, 230, 242));
    // Knuckle creases and a nail.
    for (double x : {28.0, 56.0, 82.0})
        strokePath(cr, [&](cairo_t* c) { cairo_move_to(c, x, 104); cairo_line_to(c, x, 116); }, rgb(150, 156, 180), 3);
    strokePath(cr, [&](cairo_t* c) { roundedRectPath(c, -9, 8, 18, 18, 7); }, rgb(170, 176, 200), 3);
    cairo_restore(cr);
    (void)w;
    (void)h;
}

// A heart filled from the bottom up: `filled` of three parts. The empty part is one plain track,
// a dark desaturated plum under the same crisp white outline, so the empty heart reads as a heart
// still to be filled; the thirds are marked only by short notches pointing in from the outline,
// which stay out of the way at the HUD's small size.
constexpr double kHeartOutline = 5;
constexpr double kHeartNotch = 9;   // how far a notch reaches in from the outline's inner edge
constexpr Rgba kHeartTrack = rgb(70, 54, 80);

void drawBonusHeart(cairo_t* cr, int w, int h, int filled) {
    const double cx = w / 2.0, cy = h / 2.0 + 2, size = w * 0.84;
    auto heart = [&](cairo_t* c) { heartPath(c, cx, cy, size); };
    softShadow(cr, heart, 4, 0, 3, rgb(0, 0, 0, 0.5));
    fillPathVertical(cr, heart, cy - size * 0.5, darker(kHeartTrack, 0.25), cy + size * 0.46, kHeartTrack);
    const double top = cy - size * 0.5, bottom = cy + size * 0.46;
    if (filled > 0) {
        cairo_save(cr);
        const double level = bottom - (bottom - top) * filled / 3.0;
        cairo_rectangle(cr, 0, filled == 3 ? 0 : level, w, h);
        cairo_clip(cr);
        fillPathVertical(cr, heart, top, lighter(palette::red, 0.25), bottom, darker(palette::red, 0.15));
        cairo_restore(cr);
    }
    if (filled < 3) {
        // The notches: the thirds' lines at the sides, kept only near the outline and inside the heart.
        cairo_push_group(cr);
        for (int i = 1; i <= 2; ++i) {
            const double y = bottom - (bottom - top) * i / 3.0;
            // Only the sides: the upper line passes close under the lobes' cleft.
            strokePath(cr, [&](cairo_t* c) {
                cairo_move_to(c, 0, y);
                cairo_line_to(c, cx - size * 0.25, y);
                cairo_move_to(c, cx + size * 0.25, y);
                cairo_line_to(c, w, y);
            }, rgb(255, 255, 255, 0.85), 3);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        strokePath(cr, heart, palette::white, kHeartOutline + 2 * kHeartNotch);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_t* notches = cairo_pop_group(cr);
        cairo_save(cr);
        cairo_new_path(cr);
        heart(cr);
        cairo_clip(cr);
        cairo_set_source(cr, notches);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(notches);
    } else {
        fillPath(cr, [&](cairo_t* c) { circlePath(c, cx - size * 0.24, cy - size * 0.2, size * 0.09); },
                 rgb(255, 255, 255, 0.75));
    }
    strokePath(cr, heart, palette::white, kHeartOutline);
}

// A tool key with room for the price at the bottom left and a coin at the bottom right.
void drawToolKey(cairo_t* cr, int w, int h, Rgba face, bool quick) {
    ButtonLook look{face, 34, 8, 5};
    pressableRect(cr, 4, 2, w - 8, h - 6, look);
    const double iconCy = h * 0.36;
    if (quick) {
        auto bolt = [&](cairo_t* c) {
            const double x = w / 2.0, y = iconCy, s = h * 0.3;
            cairo_move_to(c, x + s * 0.15, y - s);
            cairo_line_to(c, x - s * 0.55, y + s * 0.12);
            cairo_line_to(c, x - s * 0.02, y + s * 0.12);
            cairo_line_to(c, x - s * 0.2, y + s);
            cairo_line_to(c, x + s * 0.55, y - s * 0.15);
            cairo_line_to(c, x + s * 0.04, y - s * 0.15);
            cairo_close_path(c);
        };
        softShadow(cr, bolt, 3, 0, 3, rgb(0, 0, 0, 0.35));
        fillPath(cr, bolt, rgb(255, 246, 170));
        strokePath(cr, bolt, palette::white, 3);
    } else {
        // A bin with a swap arrow over it: throw this slicer away, get another.
        const double x = w / 2.0, y = iconCy + 6;
        auto bin = [&](cairo_t* c) {
            cairo_move_to(c, x - 24, y - 14);
            cairo_line_to(c, x + 24, y - 14);
            cairo_line_to(c, x + 19, y + 30);
            cairo_line_to(c, x - 19, y + 30);
            cairo_close_path(c);
        };
        softShadow(cr, bin, 3, 0, 3, rgb(0, 0, 0, 0.35));
        fillPath(cr, bin, palette::white);
        fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, x - 30, y - 24, 60, 8, 4); }, palette::white);
        fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, x - 9, y - 31, 18, 8, 3); }, palette::white);
        for (double dx : {-9.0, 0.0, 9.0})
            strokePath(cr, [&](cairo_t* c) { cairo_move_to(c, x + dx, y - 6); cairo_line_to(c, x + dx * 0.85, y + 22); },
                       darker(face, 0.2), 4);
    }
    // The price pill: the game writes the price centred at 0.31 of the width. Prices double
    // with each purchase, so the pill runs nearly edge to edge and the coin sits at the far
    // right, leaving four digits room.
    const double pillY = h * 0.72, pillH = h * 0.21;
    auto pill = [&](cairo_t* c) { roundedRectPath(c, 8, pillY, w - 16, pillH, pillH / 2); };
    fillPath(cr, pill, rgb(20, 18, 40, 0.55));
    iconCoin(cr, w - 8 - pillH / 2, pillY + pillH / 2, pillH * 0.36);
}

void drawStopwatch(cairo_t* cr, int w, int h) {
    // All white, with the dial's ticks and hands cut out: the game tints the whole picture
    // red when time runs short, and a tinted white stays a bright red where dark ink would
    // turn a red so deep it vanishes on the night background. The cut-outs show the ground,
    // so the face reads in either colour.
    const double cx = w / 2.0, cy = h / 2.0 + 4, r = w * 0.38;
    auto body = [&](cairo_t* c) {
        circlePath(c, cx, cy, r + 4);
        roundedRectPath(c, cx - 8, cy - r - 13, 16, 12, 3);
        roundedRectPath(c, cx - 14, cy - r - 18, 28, 9, 4);
    };
    softShadow(cr, body, 3, 0, 2, rgb(0, 0, 0, 0.45));
    fillPath(cr, body, palette::white);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    strokePath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, r - 3); }, palette::white, 3.5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double inner = (i % 3 == 0) ? r - 15 : r - 11;
        strokePath(cr, [&](cairo_t* c) {
            cairo_move_to(c, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
            cairo_line_to(c, cx + std::cos(a) * (r - 7), cy + std::sin(a) * (r - 7));
        }, palette::white, i % 3 == 0 ? 4 : 2.5);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokePath(cr, [&](cairo_t* c) { cairo_move_to(c, cx, cy); cairo_line_to(c, cx + r * 0.45, cy - r * 0.45); },
               palette::white, 5);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, 5); }, palette::white);
    cairo_restore(cr);
}

} // namespace

void addPlayFieldPictures(DrawerMap& out) {
    out["game_ball.png"] = drawDot;
    out["game_paused.png"] = drawPauseKey;
    out["game_spin.png"] = drawSpinRing;
    out["progress_strip.png"] = drawStrip;
    out["coin.png"] = drawCoin;
    out["crown.png"] = drawCrown;
    out["hand.png"] = drawHand;
    for (int i = 0; i <= 3; ++i)
        out["extralife_" + std::to_string(i) + ".png"] = [i](cairo_t* cr, int w, int h) { drawBonusHeart(cr, w, h, i); };
    out["tool_quick.png"] = [](cairo_t* cr, int w, int h) { drawToolKey(cr, w, h, palette::cyan, true); };
    out["tool_garbage.png"] = [](cairo_t* cr, int w, int h) { drawToolKey(cr, w, h, palette::orange, false); };
    out["timeDevice.png"] = drawStopwatch;
}

} // namespace assetgen
