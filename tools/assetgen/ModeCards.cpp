// The mode pictures of the main menu's carousel, one per play mode of the game's table. The
// game stretches each over a card and writes on it in white: the mode's name near the top, "best score" and the level in the
// middle, the progress strip below; the picture keeps those bands dark and quiet and draws the
// mode's own little scene in between.
#include <algorithm>

#include "game/data/PlayModes.h"
#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Illustrations.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// Each mode's colour round its card; a mode without one of its own is drawn in violet.
Rgba accentOf(GAME_MODE mode) {
    switch (mode) {
    case MODE_CLASSIC: return palette::yellow;
    case MODE_TEN_SECOND: return palette::cyan;
    case MODE_JUST_THREE: return palette::pink;
    case MODE_TRIO: return palette::green;
    default: return palette::violet;
    }
}

void drawCard(cairo_t* cr, int w, int h, const PlayMode& row) {
    const Rgba accent = accentOf(row.code);
    auto card = [&](cairo_t* c) { roundedRectPath(c, 8, 8, w - 16, h - 20, 48); };
    softShadow(cr, card, 10, 0, 8, rgb(0, 0, 0, 0.55));
    // Night blue tinted with the mode's colour, so the game's white words read on every card.
    fillPathVertical(cr, card, 8, mix(palette::panel, accent, 0.3), h - 12, mix(palette::night, accent, 0.1));
    strokePath(cr, card, accent, 6);
    // A glow of the mode's colour behind its little scene.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, 300, 0, w / 2.0, 300, 260);
    cairo_pattern_add_color_stop_rgba(glow, 0, accent.r, accent.g, accent.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, accent.r, accent.g, accent.b, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    card(cr);
    cairo_clip(cr);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(glow);
    // Quiet bands behind the game's white texts.
    fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, 36, 62, w - 72, 104, 30); }, rgb(0, 0, 20, 0.3));
    fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, 36, 440, w - 72, 300, 36); }, rgb(0, 0, 20, 0.28));

    const double cx = w / 2.0, cy = 300;
    switch (row.code) {
    case MODE_CLASSIC:
        miniBoard(cr, cx, cy, 230, palette::yellow, true);
        miniGrowingCut(cr, cx - 115 + 230 * 0.72, cy - 115 + 230 * 0.3, 60, 40);
        miniBall(cr, cx + 40, cy + 60, 20, palette::white);
        break;
    case MODE_TEN_SECOND:
        miniBoard(cr, cx - 20, cy + 10, 210, palette::cyan, true, 0.5, 0.5);
        miniBall(cr, cx + 20, cy - 20, 18, palette::white);
        miniStopwatch(cr, cx + 120, cy - 90, 52, "10");
        break;
    case MODE_JUST_THREE:
        // The three slicers sit in the gap between the board and the stats band, clear of both.
        miniBoard(cr, cx, cy - 36, 180, palette::pink, true, 0.4, 0.6);
        miniBall(cr, cx + 28, cy - 56, 16, palette::white);
        for (int i = -1; i <= 1; ++i) miniSlicer(cr, cx + i * 120 + (i == 0 ? 14 : 0), cy + 88, 32, i == 0, palette::yellow);
        break;
    case MODE_TRIO:
        miniBoard(cr, cx, cy, 230, palette::green, false);
        miniBall(cr, cx - 50, cy - 40, 19, palette::white);
        miniBall(cr, cx + 55, cy - 10, 19, palette::yellow);
        miniBall(cr, cx - 5, cy + 60, 19, palette::pink);
        break;
    default:
        // A mode with no scene of its own yet: its board with as many balls as it plays with.
        miniBoard(cr, cx, cy, 230, accent, true);
        for (int i = 0; i < row.balls; ++i) miniBall(cr, cx - 50 + 100.0 * i / std::max(1, row.balls - 1), cy + 40 - 30 * i, 19, palette::white);
        break;
    }
}

} // namespace

void addModeCards(DrawerMap& out) {
    for (const PlayMode& row : kPlayModes)
        out[row.cardPicture] = [&row](cairo_t* cr, int w, int h) { drawCard(cr, w, h, row); };
}

} // namespace assetgen
