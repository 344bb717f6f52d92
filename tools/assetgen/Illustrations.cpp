/*
 * Draws small game scenes from simple shapes placed around a centre point given by the caller. The
 * pieces are layered from back to front: soft shadow, then body, then rim or highlight, so the
 * order of calls inside a function decides what stays visible. Outlines are written once as
 * lambdas and replayed for the shadow, the fill and the stroke, which keeps the layers aligned.
 */
#include "tools/assetgen/Illustrations.h"

#include <cmath>

#include "tools/assetgen/Paint.h"

namespace assetgen {

void miniBoard(cairo_t* cr, double cx, double cy, double side, Rgba fill, bool cut, double cutX, double cutY) {
    const double l = cx - side / 2, t = cy - side / 2;
    // The cut point is given as fractions of the side, from 0 to 1. With side 230 and the
    // fractions 0.45 and 0.55 it lies 103.5 px from the left and 126.5 px from the top; what is
    // left of and below it is removed, and the pale backdrop shows there.
    const double px = l + side * cutX, py = t + side * cutY;
    auto backdrop = [&](cairo_t* c) { cairo_rectangle(c, l, t, side, side); };
    fillPath(cr, backdrop, rgb(255, 255, 255, 0.14));
    auto board = [&](cairo_t* c) {
        if (!cut) {
            cairo_rectangle(c, l, t, side, side);
            return;
        }
        cairo_move_to(c, l, t);
        cairo_line_to(c, l + side, t);
        cairo_line_to(c, l + side, t + side);
        cairo_line_to(c, px, t + side);
        cairo_line_to(c, px, py);
        cairo_line_to(c, l, py);
        cairo_close_path(c);
    };
    softShadow(cr, board, side * 0.04, 0, side * 0.03, rgb(0, 0, 0, 0.4));
    fillPath(cr, board, fill);
    // The rim scales with the board but stays at least 2 px wide: side 150 would give 1.8 and gets
    // 2, side 230 gives 2.76.
    strokePath(cr, board, palette::white, std::max(2.0, side * 0.012));
}

void miniBall(cairo_t* cr, double cx, double cy, double r, Rgba color) {
    softShadow(cr, [&](cairo_t* c) { circlePath(c, cx, cy, r); }, r * 0.3, 0, r * 0.2, rgb(0, 0, 0, 0.4));
    // The gradient starts up and to the left of the centre, which makes the ball look lit from
    // there. Its stops carry no alpha, so a translucent colour still gives an opaque ball.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, 0, cx, cy, r);
    const Rgba hi = lighter(color, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, color.r, color.g, color.b);
    const Rgba lo = darker(color, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_new_path(cr);
    circlePath(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void miniSlicer(cairo_t* cr, double cx, double cy, double arm, bool corner, Rgba color) {
    auto line = [&](cairo_t* c) {
        if (corner) {
            cairo_move_to(c, cx - arm, cy);
            cairo_line_to(c, cx, cy);
            cairo_line_to(c, cx, cy + arm);
        } else {
            cairo_move_to(c, cx - arm, cy);
            cairo_line_to(c, cx + arm, cy);
        }
    };
    const double t = arm * 0.36;
    // softShadow fills the path it is given, and filling an open line would give a triangle for
    // the corner and nothing for the straight blade. This function therefore strokes the line into
    // the mask itself; the stroke also clears the path, so the later fill adds nothing.
    softShadow(cr, [&](cairo_t* c) {
        line(c);
        cairo_set_line_width(c, t + 4);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c);
    }, t * 0.3, 0, t * 0.2, rgb(0, 0, 0, 0.4));
    // The darker stroke is 4 px wider, so a 2 px rim shows on both sides of the blade.
    strokePath(cr, line, darker(color, 0.5), t + 4);
    strokePath(cr, line, color, t);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, t * 0.62); }, darker(color, 0.5));
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, t * 0.45); }, palette::white);
}

void miniGrowingCut(cairo_t* cr, double cx, double cy, double left, double down) {
    auto arms = [&](cairo_t* c) {
        cairo_move_to(c, cx - left, cy);
        cairo_line_to(c, cx, cy);
        cairo_line_to(c, cx, cy + down);
    };
    strokePath(cr, arms, rgb(255, 255, 255, 0.3), 14);
    strokePath(cr, arms, palette::white, 5);
    // A radius of 7 matches half the width of the 14 px halo.
    for (auto [x, y] : {std::pair{cx - left, cy}, std::pair{cx, cy + down}, std::pair{cx, cy}})
        fillPath(cr, [&](cairo_t* c) { circlePath(c, x, y, 7); }, palette::white);
}

void miniStopwatch(cairo_t* cr, double cx, double cy, double r, const char* label) {
    auto body = [&](cairo_t* c) {
        circlePath(c, cx, cy, r);
        // The button ends at 0.96 r above the centre, just inside the circle, so the two shapes
        // join without a gap.
        roundedRectPath(c, cx - r * 0.18, cy - r * 1.3, r * 0.36, r * 0.34, r * 0.08);
    };
    softShadow(cr, body, r * 0.12, 0, r * 0.08, rgb(0, 0, 0, 0.45));
    fillPath(cr, body, palette::white);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, r * 0.84); }, palette::red);
    TextLook t;
    t.size = r * 0.9;
    drawTextCentred(cr, label, cx, cy, t);
}

void miniArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, Rgba color, double width) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // This is the unit normal of the straight line, so the two ends must differ. For an arrow to
    // the right it points down, and a negative bend curves the arrow upwards.
    const double nx = -dy / len, ny = dx / len;
    const double qx = mx + nx * bend, qy = my + ny * bend;
    strokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, x0, y0);
        // Both control points are the same, so the curve passes the middle at three quarters of
        // the bend: 30 px for a bend of 40.
        cairo_curve_to(c, qx, qy, qx, qy, x1, y1);
    }, color, width);
    // The head follows the curve's direction at its end, which runs from the control point to (x1,
    // y1). Its tip goes 1.5 widths past that end, 9 px for width 6, so leave room there.
    const double ax = x1 - qx, ay = y1 - qy, al = std::hypot(ax, ay);
    const double ux = ax / al, uy = ay / al;
    fillPath(cr, [&](cairo_t* c) {
        cairo_move_to(c, x1 + ux * width * 1.5, y1 + uy * width * 1.5);
        cairo_line_to(c, x1 - ux * width * 1.2 + uy * width * 1.6, y1 - uy * width * 1.2 - ux * width * 1.6);
        cairo_line_to(c, x1 - ux * width * 1.2 - uy * width * 1.6, y1 - uy * width * 1.2 + ux * width * 1.6);
        cairo_close_path(c);
    }, color);
}

} // namespace assetgen
