// The shop's pictures: the two tabs in both languages and both states, the cell frames, the
// locked cells' padlocks, the price badge, the back key and the free-coins key.
#include <cmath>

#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PictureWords.h"

namespace assetgen {

namespace {

void tabIconBall(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    fillPath(cr, [&](cairo_t* k) { circlePath(k, cx, cy, r); }, c);
    fillPath(cr, [&](cairo_t* k) { circlePath(k, cx - r * 0.35, cy - r * 0.35, r * 0.28); }, rgb(255, 255, 255, 0.6));
}

// The slicers' bold corner shape: two fat arms from the hub (upper right), left and down.
void tabIconSlicer(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    const double hx = cx + r * 0.2, hy = cy - r * 0.2, half = r * 0.32, reach = r * 1.3, round = r * 0.12;
    fillPath(cr, [&](cairo_t* k) {
        roundedPolygonPath(k, {{hx - reach, hy - half}, {hx + half, hy - half}, {hx + half, hy + reach}, {hx - half, hy + reach},
                               {hx - half, hy + half}, {hx - reach, hy + half}},
                           {round, round, round, round, 0, round});
    }, c);
}

void drawTab(cairo_t* cr, int w, int h, const std::string& text, bool selected, bool balls) {
    Rgba textColor = palette::white;
    double faceCy = h / 2.0;
    if (selected) {
        ButtonLook look{darker(palette::cyan, 0.3), 30, 9, 5};   // deep enough for white words
        pressableRect(cr, 5, 3, w - 10, h - 9, look);
        // The centre of the face above the lip, not of the whole picture, so that icon and words
        // sit on the part that looks raised. The 3 and h - 9 repeat the rectangle passed to
        // pressableRect and must change with it.
        faceCy = 3 + (h - 9 - look.lip) / 2.0;
        textColor = palette::white;
    } else {
        auto tab = [&](cairo_t* c) { roundedRectPath(c, 7, 7, w - 14, h - 18, 28); };
        fillPath(cr, tab, withAlpha(palette::panel, 0.9));
        strokePath(cr, tab, withAlpha(palette::cyan, 0.55), 3);
        faceCy = 7 + (h - 18) / 2.0;
        textColor = rgb(190, 196, 230);
    }
    // Icon and words share the width without touching: at 300 x 100 the ball covers x 40 to 80,
    // while words at the full maxWidth of 180, centred on 174, start at 84.
    const double iconX = w * 0.2;
    if (balls) tabIconBall(cr, iconX, faceCy, h * 0.2, selected ? palette::yellow : textColor);
    else tabIconSlicer(cr, iconX, faceCy, h * 0.2, selected ? palette::yellow : textColor);
    TextLook t;
    t.size = h * 0.42;
    t.color = textColor;
    t.maxWidth = w * 0.6;
    t.shadow = selected;
    drawTextCentred(cr, text, w * 0.58, faceCy, t);
}

void drawCellFrame(cairo_t* cr, int w, int h, bool selected) {
    // The 12 pixel margin gives the glow or shadow and the outer half of the outline room inside
    // the picture; with less, they would be cut off at its edge.
    auto tile = [&](cairo_t* c) { roundedRectPath(c, 12, 12, w - 24, h - 24, 36); };
    if (selected) {
        // A yellow glow round the tile, strongest at its edge.
        softShadow(cr, tile, 10, 0, 0, withAlpha(palette::yellow, 0.9));
        fillPath(cr, tile, withAlpha(mix(palette::panel, palette::yellow, 0.18), 0.96));
        strokePath(cr, tile, palette::yellow, 7);
    } else {
        softShadow(cr, tile, 6, 0, 4, rgb(0, 0, 0, 0.4));
        fillPath(cr, tile, withAlpha(palette::panel, 0.95));
        strokePath(cr, tile, rgb(255, 255, 255, 0.18), 4);
    }
}

// What a locked cell shows over its tile: the light silhouette of a ball or a slicer (the item
// itself stays a secret until bought) and a small padlock at its foot: a collection waiting to
// be filled rather than a wall of locks.
void drawLockedCell(cairo_t* cr, int w, int h, bool ball) {
    const double cx = w * 0.46, cy = h * 0.44, r = w * 0.3;
    const Rgba shade = rgb(168, 176, 232, 0.62);
    if (ball) {
        fillPath(cr, [&](cairo_t* c) { circlePath(c, cx, cy, r); }, shade);
    } else {
        // A corner slicer in the slicers' own bold shape: two fat arms from its hub (lower right),
        // clear of the padlock below.
        const double hx = cx + r * 0.35, hy = cy + r * 0.2, half = r * 0.3, reach = r * 1.45, round = r * 0.15;
        fillPath(cr, [&](cairo_t* k) {
            roundedPolygonPath(k, {{hx - reach, hy - half}, {hx - half, hy - half}, {hx - half, hy - reach}, {hx + half, hy - reach},
                                   {hx + half, hy + half}, {hx - reach, hy + half}},
                               {round, 0, round, round, round, round});
        }, shade);
    }
    const double lx = w * 0.7, ly = h * 0.72, bw = w * 0.24, bh = h * 0.19;
    auto shackle = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, lx, ly - bh * 0.5, bw * 0.3, M_PI, 2 * M_PI);
        cairo_line_to(c, lx + bw * 0.3, ly - bh * 0.2);
        cairo_move_to(c, lx - bw * 0.3, ly - bh * 0.2);
        cairo_line_to(c, lx - bw * 0.3, ly - bh * 0.5);
    };
    auto lockBody = [&](cairo_t* c) { roundedRectPath(c, lx - bw / 2, ly - bh / 2, bw, bh, bh * 0.22); };
    softShadow(cr, lockBody, 4, 0, 3, rgb(0, 0, 0, 0.5));
    strokePath(cr, shackle, palette::ink, w * 0.075);
    strokePath(cr, shackle, rgb(214, 218, 236), w * 0.045);
    fillPathVertical(cr, lockBody, ly - bh / 2, rgb(255, 222, 110), ly + bh / 2, palette::goldDeep);
    strokePath(cr, lockBody, darker(palette::goldDeep, 0.35), 3);
    fillPath(cr, [&](cairo_t* c) {
        circlePath(c, lx, ly - bh * 0.08, bh * 0.13);
        cairo_rectangle(c, lx - bh * 0.05, ly - bh * 0.08, bh * 0.1, bh * 0.3);
    }, darker(palette::goldDeep, 0.55));
}

void drawPriceBadge(cairo_t* cr, int w, int h) {
    // The game writes the price right-aligned just past the middle; the coin sits to its right.
    // The pill leaves a margin at both ends so that neighbouring cells' badges never touch,
    // even on the narrowest screens.
    const double inset = w * 0.06;
    // A corner radius of half the pill's height makes the ends full half circles.
    auto pill = [&](cairo_t* c) { roundedRectPath(c, inset, 4, w - 2 * inset, h - 8, (h - 8) / 2.0); };
    fillPath(cr, pill, rgb(16, 16, 34, 0.88));
    strokePath(cr, pill, withAlpha(palette::yellow, 0.7), 3);
    iconCoin(cr, w * 0.77, h / 2.0, h * 0.34);
}

void drawBackKey(cairo_t* cr, int w, int h) {
    ButtonLook look{palette::violet, (h - 10) / 2.0, 10, 5};
    pressableRect(cr, 5, 2, w - 10, h - 7, look);
    const double cy = 2 + (h - 7 - look.lip) / 2.0, cx = w / 2.0;
    // The arrow is in fixed pixels, 86 long and 56 high before the stroke width, so it does not
    // scale with w and h. The head is one path through the tip, giving a proper join there, and
    // the shaft stops 2 short of it.
    strokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx + 46, cy);
        cairo_line_to(c, cx - 38, cy);
        cairo_move_to(c, cx - 10, cy - 28);
        cairo_line_to(c, cx - 40, cy);
        cairo_line_to(c, cx - 10, cy + 28);
    }, palette::white, 12);
}

void drawVideoKey(cairo_t* cr, int w, int h) {
    ButtonLook look{darker(palette::green, 0.25), (h - 10) / 2.0, 10, 5};
    pressableRect(cr, 5, 2, w - 10, h - 7, look);
    const double cy = 2 + (h - 7 - look.lip) / 2.0;
    // Video, plus and coin stand in a row on the face's centre line, at 0.3, 0.55 and 0.73 of the
    // width. Their sizes follow h alone, so a narrower key of the same height brings them closer
    // together.
    iconVideo(cr, w * 0.3, cy, h * 0.46, palette::white);
    TextLook plus;
    plus.size = h * 0.5;
    plus.shadow = true;
    drawTextCentred(cr, "+", w * 0.55, cy, plus);
    iconCoin(cr, w * 0.73, cy, h * 0.24);
}

} // namespace

void addShopPictures(DrawerMap& out) {
    for (const Language& l : kLanguages) {
        for (bool selected : {false, true}) {
            const std::string state = selected ? "selected" : "nor";
            const std::string balls = "shop_balls_" + state + ".png", slicers = "shop_slicers_" + state + ".png";
            out[localisedPicture(l, balls, balls)] = [&l, selected](cairo_t* cr, int w, int h) {
                drawTab(cr, w, h, words::balls.in(l), selected, true);
            };
            out[localisedPicture(l, slicers, slicers)] = [&l, selected](cairo_t* cr, int w, int h) {
                drawTab(cr, w, h, words::slicers.in(l), selected, false);
            };
        }
    }
    out["shop_item_selected.png"] = [](cairo_t* cr, int w, int h) { drawCellFrame(cr, w, h, true); };
    out["shop_item_show.png"] = [](cairo_t* cr, int w, int h) { drawCellFrame(cr, w, h, false); };
    out["shop_item_coin.png"] = drawPriceBadge;
    out["shop_locked_ball.png"] = [](cairo_t* cr, int w, int h) { drawLockedCell(cr, w, h, true); };
    out["shop_locked_slicer.png"] = [](cairo_t* cr, int w, int h) { drawLockedCell(cr, w, h, false); };
    out["shop_back.png"] = drawBackKey;
    out["shop_video.png"] = drawVideoKey;
}

} // namespace assetgen
