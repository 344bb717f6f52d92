// The big single images: the game's dark ground, the loading screen and its ring and caption,
// and the light strip of the mode cards' progress item.
#include <cmath>

#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Illustrations.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PictureWords.h"

namespace assetgen {

namespace {

void glow(cairo_t* cr, double x, double y, double r, Rgba c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

} // namespace

void paintGround(cairo_t* cr, int w, int h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::nightHigh.r, palette::nightHigh.g, palette::nightHigh.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, palette::night.r, palette::night.g, palette::night.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.055, 0.13);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Soft glows of the level colours, far apart so text over them stays readable.
    glow(cr, w * 0.1, h * 0.12, w * 0.55, withAlpha(palette::violet, 0.16));
    glow(cr, w * 0.95, h * 0.45, w * 0.6, withAlpha(palette::cyan, 0.09));
    glow(cr, w * 0.15, h * 0.85, w * 0.6, withAlpha(palette::pink, 0.09));
    // A faint square grid, a nod to the board.
    const double step = w / 18.0;
    cairo_set_line_width(cr, std::max(1.0, w / 620.0));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
    for (double x = step / 2; x < w; x += step) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = step / 2; y < h; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // Darker corners pull the eye to the middle.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.3, w / 2.0, h / 2.0, h * 0.75);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// The emblem: a board with a corner cut away, a ball and the cut's glowing arms.
void drawEmblem(cairo_t* cr, double cx, double cy, double side) {
    const double l = cx - side / 2, t = cy - side / 2;
    const double px = l + side * 0.42, py = t + side * 0.6;
    auto board = [&](cairo_t* c) {
        cairo_move_to(c, l, t);
        cairo_line_to(c, l + side, t);
        cairo_line_to(c, l + side, t + side);
        cairo_line_to(c, px, t + side);
        cairo_line_to(c, px, py);
        cairo_line_to(c, l, py);
        cairo_close_path(c);
    };
    softShadow(cr, board, 14, 0, 10, rgb(0, 0, 0, 0.5));
    fillPathVertical(cr, board, t, lighter(palette::yellow, 0.1), t + side, palette::orange);
    strokePath(cr, board, palette::white, side * 0.02);
    // The piece that was cut away, drifting off.
    auto piece = [&](cairo_t* c) { roundedRectPath(c, l - side * 0.08, py + side * 0.08, px - l, t + side - py, 4); };
    cairo_save(cr);
    const double dash[] = {side * 0.05, side * 0.035};
    cairo_set_dash(cr, dash, 2, 0);
    strokePath(cr, piece, withAlpha(palette::yellow, 0.7), side * 0.014);
    cairo_restore(cr);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, l + side * 0.72, t + side * 0.3, side * 0.08); }, palette::white);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, px, py, side * 0.035); }, palette::white);
}

namespace {

void drawLoadingGround(cairo_t* cr, int w, int h) {
    paintGround(cr, w, h);
    // The emblem stays above the loading ring, which the game centres at 0.46 of the height
    // from the top and draws 1.2 times its 220 px. This ground is shown in both languages, so
    // it carries no words: the emblem alone is the game's mark, a little larger for it.
    drawEmblem(cr, w / 2.0, h * 0.19, w * 0.36);
}

void drawLoadingRing(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w * 0.4, width = w * 0.11;
    for (int i = 0; i < 8; ++i) {
        const double a0 = -M_PI / 2 + i * M_PI / 4 + 0.06, a1 = a0 + M_PI / 4 - 0.12;
        strokePath(cr, [&](cairo_t* c) { cairo_new_sub_path(c); cairo_arc(c, cx, cy, r, a0, a1); }, palette::level[i], width);
    }
}

void drawCaption(cairo_t* cr, int w, int h, const Language& language) {
    TextLook t;
    t.size = h * 0.52;
    t.maxWidth = w - 20;
    t.shadow = true;
    drawTextCentred(cr, words::loading.in(language), w / 2.0, h / 2.0, t);
}

void drawCardStrip(cairo_t* cr, int w, int h) {
    // Light enough that black level marks read on it, both translucent and full.
    auto pill = [&](cairo_t* c) { roundedRectPath(c, 2, 2, w - 4, h - 4, (h - 4) / 2.0); };
    fillPathVertical(cr, pill, 0, palette::white, h, rgb(214, 220, 240));
    strokePath(cr, pill, rgb(255, 255, 255, 0.9), 3);
}

} // namespace

void addBackgrounds(DrawerMap& out) {
    out["bg_game.png"] = paintGround;
    out["loading_bg.png"] = drawLoadingGround;
    out["across.png"] = drawLoadingRing;
    for (const Language& l : kLanguages)
        out[localisedPicture(l, "English_loading.png", "loading.png")] = [&l](cairo_t* cr, int w, int h) { drawCaption(cr, w, h, l); };
    out["game_progressStrip.png"] = drawCardStrip;
}

} // namespace assetgen
