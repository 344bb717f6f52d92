// The 15 slicers, each in its own colour and pattern: the play picture of four 180 px cells
// (straight, straight with the spin mark, corner, corner with the spin mark) and the shop icon.
// The straight blade is a horizontal bar through the cell; the corner blade runs from the
// centre (the drop point) to the left and downwards, the shape of a lower-left corner cut.
#include <cmath>

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

enum class Pattern { Solid, Stripes, Dots, Chevrons, Gradient, Checks, Stars, Rainbow, Neon, Candy };

struct SlicerStyle {
    Rgba body;
    Rgba accent;
    Pattern pattern;
};

// The slicer every player starts with: a saturated azure that no level colour and no other
// slicer uses, so the first thing to grab stands out beside the cyan and orange tool keys.
constexpr Rgba kDefaultBody = rgb(34, 132, 255);

const SlicerStyle kStyles[kSlicerCount] = {
    {kDefaultBody, palette::white, Pattern::Solid},
    {palette::yellow, palette::white, Pattern::Solid},
    {palette::cyan, palette::white, Pattern::Solid},
    {palette::pink, palette::white, Pattern::Solid},
    {palette::indigo, palette::white, Pattern::Solid},
    {palette::orange, palette::white, Pattern::Solid},
    {palette::violet, rgb(255, 255, 255, 0.55), Pattern::Stripes},
    {palette::red, palette::white, Pattern::Dots},
    {palette::green, darker(palette::green, 0.45), Pattern::Chevrons},
    {palette::yellow, palette::pink, Pattern::Gradient},
    {palette::cyan, darker(palette::cyan, 0.4), Pattern::Checks},
    {palette::gold, palette::white, Pattern::Stars},
    {palette::white, palette::white, Pattern::Rainbow},
    {rgb(30, 30, 56), palette::cyan, Pattern::Neon},
    {palette::white, palette::red, Pattern::Candy},
};

// The slicer is the one thing the player must grab: fat arms with square, slightly rounded ends
// in a dark outline under a strong shadow make it the boldest object of the tray, and the outline
// keeps the dropped slicer (drawn half see-through) apart from every board colour. The cut starts
// at the cell's centre (the hub) and runs along the arms' directions, so the arms' length is free:
// they stop where the outline and the shadow still fit in the 180 px cell. The inner corner of a
// corner blade stays sharp, so the L reads even at the tray's small size.
constexpr double kBlade = 56;         // blade thickness in pixels
constexpr double kOutline = 7;        // the dark edge round the blade, each side
constexpr double kRound = 14;         // radius of the blade's outer corners
constexpr double kShadowBlur = 5, kShadowDrop = 5;
constexpr double kCellReach = kSlicerCell / 2.0 - kOutline - kShadowBlur - kShadowDrop;   // hub to blade end
constexpr double kIconReach = 115;    // the shop icon's arms, its hub moved up and right

// Paints the style's pattern over the rectangle; used as the blade's source.
void paintPattern(cairo_t* cr, const SlicerStyle& s, double x0, double y0, double w, double h) {
    setColor(cr, s.body);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_fill(cr);
    switch (s.pattern) {
    case Pattern::Solid: break;
    case Pattern::Stripes:
    case Pattern::Candy:
        for (double x = x0 - h; x < x0 + w + h; x += 26) {
            cairo_move_to(cr, x, y0 + h);
            cairo_line_to(cr, x + 12, y0 + h);
            cairo_line_to(cr, x + 12 + h, y0);
            cairo_line_to(cr, x + h, y0);
            cairo_close_path(cr);
        }
        setColor(cr, s.accent);
        cairo_fill(cr);
        break;
    case Pattern::Dots:
        for (double y = y0 + 8; y < y0 + h; y += 17)
            for (double x = x0 + 8 + (static_cast<int>((y - y0) / 17) % 2) * 8.5; x < x0 + w; x += 17)
                circlePath(cr, x, y, 4.5);
        setColor(cr, s.accent);
        cairo_fill(cr);
        break;
    case Pattern::Chevrons:
        for (double x = x0 - 20; x < x0 + w + 20; x += 24) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + 12, y0 + h / 2);
            cairo_line_to(cr, x, y0 + h);
        }
        for (double y = y0 - 20; y < y0 + h + 20; y += 24) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x0 + w / 2, y + 12);
            cairo_line_to(cr, x0 + w, y);
        }
        setColor(cr, s.accent);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        break;
    case Pattern::Gradient: {
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0 + h, x0 + w, y0);
        cairo_pattern_add_color_stop_rgb(g, 0.2, s.body.r, s.body.g, s.body.b);
        cairo_pattern_add_color_stop_rgb(g, 0.8, s.accent.r, s.accent.g, s.accent.b);
        cairo_rectangle(cr, x0, y0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
    }
    case Pattern::Checks:
        for (int j = 0; j * 17 < h; ++j)
            for (int i = 0; i * 17 < w; ++i)
                if ((i + j) % 2 == 0) cairo_rectangle(cr, x0 + i * 17, y0 + j * 17, 17, 17);
        setColor(cr, s.accent);
        cairo_fill(cr);
        break;
    case Pattern::Stars:
        for (double y = y0 + 10; y < y0 + h; y += 30)
            for (double x = x0 + 10 + (static_cast<int>((y - y0) / 30) % 2) * 15; x < x0 + w; x += 30)
                starPath(cr, x, y, 8, 3.5, 5);
        setColor(cr, s.accent);
        cairo_fill(cr);
        break;
    case Pattern::Rainbow:
        for (int i = 0; i * 22 < w + h; ++i) {
            const double x = x0 - h + i * 22;
            cairo_move_to(cr, x, y0 + h);
            cairo_line_to(cr, x + 22, y0 + h);
            cairo_line_to(cr, x + 22 + h, y0);
            cairo_line_to(cr, x + h, y0);
            cairo_close_path(cr);
            setColor(cr, palette::level[static_cast<size_t>(i) % 8]);
            cairo_fill(cr);
        }
        break;
    case Pattern::Neon: break;   // the glow is drawn round the edge instead
    }
}

// A blade's shape round its hub: a bar through the hub, or two arms from the hub to the left and
// downwards. `grow` widens it on every side (the outline is the blade grown by its width).
struct BladeShape {
    bool corner;
    double hubX, hubY, reach;

    void path(cairo_t* cr, double grow) const {
        const double h = kBlade / 2 + grow, r = reach + grow, round = kRound + grow;
        const double x = hubX, y = hubY;
        if (corner)
            roundedPolygonPath(cr, {{x - r, y - h}, {x + h, y - h}, {x + h, y + r}, {x - h, y + r}, {x - h, y + h}, {x - r, y + h}},
                               {round, round, round, round, 0, round});
        else
            roundedPolygonPath(cr, {{x - r, y - h}, {x + r, y - h}, {x + r, y + h}, {x - r, y + h}}, {round, round, round, round});
    }
    // The line the bevel's light band follows, inside the blade's ends.
    void centreLine(cairo_t* cr) const {
        const double end = reach - kBlade * 0.3;
        if (corner) {
            cairo_move_to(cr, hubX - end, hubY);
            cairo_line_to(cr, hubX, hubY);
            cairo_line_to(cr, hubX, hubY + end);
        } else {
            cairo_move_to(cr, hubX - end, hubY);
            cairo_line_to(cr, hubX + end, hubY);
        }
    }
};

// The blade: a shadow, the outline, the patterned body, a bevel and the hub at the drop point.
void drawBlade(cairo_t* cr, const SlicerStyle& s, const BladeShape& shape, double x0, double y0, double size) {
    softShadow(cr, [&](cairo_t* c) { shape.path(c, kOutline); }, kShadowBlur, 0, kShadowDrop, rgb(0, 0, 0, 0.65));
    // A white blade gets a deep indigo edge and its accent (or that edge) in the hub.
    const bool white = s.body.r + s.body.g + s.body.b > 2.7;
    const Rgba edge = s.pattern == Pattern::Neon ? s.accent
                      : white                    ? darker(palette::indigo, 0.55)
                                                 : mix(darker(s.body, 0.6), palette::ink, 0.5);
    const bool whiteAccent = s.accent.r + s.accent.g + s.accent.b > 2.7;
    const Rgba hub = s.pattern == Pattern::Neon ? s.accent
                     : white                    ? (whiteAccent ? edge : s.accent)
                                                : darker(s.body, 0.3);
    fillPath(cr, [&](cairo_t* c) { shape.path(c, kOutline); }, edge);
    cairo_save(cr);
    cairo_new_path(cr);
    shape.path(cr, 0);
    cairo_clip(cr);
    paintPattern(cr, s, x0, y0, size, size);
    // A light band along the upper left of the blade gives it a bevel.
    cairo_translate(cr, -kBlade * 0.2, -kBlade * 0.24);
    cairo_new_path(cr);
    shape.centreLine(cr);
    cairo_set_line_width(cr, kBlade * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, s.pattern == Pattern::Neon ? 0.25 : 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The hub marks where the cut starts.
    fillPath(cr, [&](cairo_t* c) { circlePath(c, shape.hubX, shape.hubY, 21); }, edge);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, shape.hubX, shape.hubY, 16); }, palette::white);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, shape.hubX, shape.hubY, 8); }, hub);
}

void spinMark(cairo_t* cr, double cx, double cy) {
    softShadow(cr, [&](cairo_t* c) { circlePath(c, cx, cy, 21); }, 3, 0, 2, rgb(0, 0, 0, 0.4));
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, 21); }, palette::cyan);
    strokePath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, 21); }, palette::white, 3);
    iconSpinArrows(cr, cx, cy, 11, 4, palette::white);
}

void straightBlade(cairo_t* cr, const SlicerStyle& s, double ox) {
    const double c = kSlicerCell / 2.0;
    drawBlade(cr, s, {false, ox + c, c, kCellReach}, ox, 0, kSlicerCell);
}

void cornerBlade(cairo_t* cr, const SlicerStyle& s, double ox, double px, double py, double reach) {
    drawBlade(cr, s, {true, ox + px, py, reach}, ox, 0, kSlicerCell);
}

void drawSlicerSheet(cairo_t* cr, int index) {
    const SlicerStyle& s = kStyles[index];
    const double c = kSlicerCell / 2.0;
    straightBlade(cr, s, 0);
    straightBlade(cr, s, kSlicerCell);
    spinMark(cr, kSlicerCell + 146, 36);
    cornerBlade(cr, s, 2 * kSlicerCell, c, c, kCellReach);
    cornerBlade(cr, s, 3 * kSlicerCell, c, c, kCellReach);
    spinMark(cr, 3 * kSlicerCell + 146, 36);
}

void drawSlicerIcon(cairo_t* cr, int index) {
    // The corner blade, shifted so its shape sits in the middle of the icon.
    cornerBlade(cr, kStyles[index], 0, 135, 45, kIconReach);
}

} // namespace

void addSlicerPictures(DrawerMap& out) {
    for (int i = 0; i < kSlicerCount; ++i) {
        out["slicer_" + std::to_string(i) + ".png"] = [i](cairo_t* cr, int, int) { drawSlicerSheet(cr, i); };
        out["slicers" + std::to_string(i) + ".png"] = [i](cairo_t* cr, int, int) { drawSlicerIcon(cr, i); };
    }
    out["game_across.png"] = [](cairo_t* cr, int, int) {
        const double c = kSlicerCell / 2.0;
        cornerBlade(cr, kStyles[0], 0, c, c, kCellReach);
    };
}

} // namespace assetgen
