/*
 * Composes still game screens (play, extra-life offer, menu, shop and end) from finished pictures
 * and baked fonts, without the engine. The entry point at the bottom renders a fresh 750 by 1334
 * picture per screen and gives the screen function a Stage bound to that picture's cairo context.
 * Screen functions place things in y-up design units, and Stage turns these into cairo's y-down
 * pixels. Later calls paint over earlier ones, so the order of calls is the stacking order. A
 * picture name that isn't found throws, and then no list is returned.
 */
#include "tools/assetgen/ReviewScreens.h"

#include <cmath>
#include <stdexcept>

#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// One design unit is one output pixel. R is half the board's side as a share of the width: the
// side is 2 * 0.43 * 750 = 645, which leaves 52.5 free at the left and right.
constexpr double W = 750, H = 1334, R = 0.43;   // design size of a 16:9 phone; its board ratio

// Places pictures and labels the way the engine does: y up, anchor points, scale, opacity.
class Stage {
public:
    // Owns neither argument: the context and the inputs must both outlive the Stage.
    Stage(cairo_t* cr, const ReviewInputs& in) : _cr(cr), _in(in) {}

    // Throws on an unknown name, so a missing picture stops the run instead of leaving a gap in a
    // screen.
    const Picture& pic(std::string_view name) const {
        const Picture* p = _in.picture(name);
        if (!p) throw std::runtime_error("review: no picture " + std::string(name));
        return *p;
    }

    // Cairo applies the last transform to the picture first: the anchor moves to the origin, then
    // comes scaling, turning and placing. ax and ay count from the lower left, so the anchor lies
    // (1 - ay) of the height below the top edge. A negative sy means the same scale as sx.
    // Positive angles turn clockwise on screen because cairo's y axis points down.
    void sprite(std::string_view name, double x, double y, double sx, double sy = -1, double ax = 0.5,
                double ay = 0.5, double opacity = 1, Rgba tint = palette::white, double rotation = 0) const {
        const Picture& p = pic(name);
        if (sy < 0) sy = sx;
        cairo_save(_cr);
        cairo_translate(_cr, x, H - y);
        cairo_rotate(_cr, rotation * M_PI / 180);
        cairo_scale(_cr, sx, sy);
        cairo_translate(_cr, -ax * p.width(), -(1 - ay) * p.height());
        paintTinted(p, 0, 0, p.width(), p.height(), opacity, tint);
        cairo_restore(_cr);
    }

    // Part of a picture (x0, y0, w, h in its pixels, y down), as a sprite with a texture rect.
    void spriteRect(std::string_view name, double rx, double ry, double rw, double rh, double x, double y, double sx,
                    double sy, double ax, double ay, double opacity = 1, Rgba tint = palette::white) const {
        const Picture& p = pic(name);
        cairo_save(_cr);
        cairo_translate(_cr, x, H - y);
        cairo_scale(_cr, sx, sy);
        cairo_translate(_cr, -ax * rw, -(1 - ay) * rh);
        // The clip is set while the origin is the part's own top-left corner. The shift that
        // follows slides the whole picture so that (rx, ry) lands on that corner, and the clip
        // hides the rest.
        cairo_rectangle(_cr, 0, 0, rw, rh);
        cairo_clip(_cr);
        cairo_translate(_cr, -rx, -ry);
        paintTinted(p, rx, ry, rw, rh, opacity, tint);
        cairo_restore(_cr);
    }

    // Sums the advances in unscaled font pixels; callers multiply by their own scale. Characters
    // the font lacks add nothing, and label() skips them too, so measured and drawn widths agree.
    double labelWidth(const BakedFont& font, const std::string& text) const {
        double w = 0;
        for (char32_t c : codePointsOf32(text))
            if (const BakedGlyph* g = glyph(font, c)) w += g->xAdvance;
        return w;
    }

    // Lays out one line from the left, after shifting the origin so that the anchor point of a box
    // labelWidth() wide and lineHeight high falls on (x, y). The alpha comes from opacity, while
    // color.a isn't used.
    void label(const BakedFont& font, const std::string& text, double x, double y, double scale,
               Rgba color = palette::white, double ax = 0.5, double ay = 0.5, double opacity = 1) const {
        const double w = labelWidth(font, text), h = font.lineHeight;
        cairo_save(_cr);
        cairo_translate(_cr, x, H - y);
        cairo_scale(_cr, scale, scale);
        cairo_translate(_cr, -ax * w, -(1 - ay) * h);
        double pen = 0;
        for (char32_t c : codePointsOf32(text)) {
            const BakedGlyph* g = glyph(font, c);
            if (!g) continue;
            cairo_save(_cr);
            // The font page holds many glyphs, so the clip lets through just this glyph's cell.
            // The page is then placed so that its pixel (g->x, g->y) lands on the clip's top-left
            // corner, and its alpha acts as a stencil for the label colour.
            cairo_rectangle(_cr, pen + g->xOffset, g->yOffset, g->width, g->height);
            cairo_clip(_cr);
            cairo_set_source_rgba(_cr, color.r, color.g, color.b, opacity);
            cairo_mask_surface(_cr, font.page.surface(), pen + g->xOffset - g->x, g->yOffset - g->y);
            cairo_restore(_cr);
            pen += g->xAdvance;
        }
        cairo_restore(_cr);
    }

    // x and y give the lower-left corner; cairo wants the top edge, hence H - y - h.
    void rect(double x, double y, double w, double h, Rgba c) const {
        cairo_rectangle(_cr, x, H - y - h, w, h);
        setColor(_cr, c);
        cairo_fill(_cr);
    }

    void background() const {
        // Width and height are scaled separately, so the picture covers the screen whatever its
        // proportions. shopScreen() relies on these same two scales to patch parts of it.
        const Picture& bg = pic("bg_game.png");
        sprite("bg_game.png", W / 2, H / 2, W / bg.width(), H / bg.height());
    }

    // Both font pointers are dereferenced without a check, so the inputs must have them set.
    const BakedFont& numbers() const { return *_in.numbers; }
    const BakedFont& text() const { return *_in.text; }

private:
    // A tint multiplies the picture's colours, as a node colour does in the engine.
    void paintTinted(const Picture& p, double rx, double ry, double rw, double rh, double opacity, Rgba tint) const {
        // Exact white leaves colours unchanged, so the picture is painted directly without a
        // temporary group. The tint's own alpha is ignored; opacity alone sets the transparency.
        if (tint.r == 1 && tint.g == 1 && tint.b == 1) {
            cairo_set_source_surface(_cr, p.surface(), 0, 0);
            cairo_paint_with_alpha(_cr, opacity);
            return;
        }
        // The group keeps the next two operators away from the screen behind. Multiplying an
        // opaque 0.9 by a tint of 0.5 gives 0.45, but the rectangle also puts tint where the
        // picture is transparent. DEST_IN then cuts the result back to the picture's alpha.
        // Popping the group brings back the previous operator before the final paint.
        cairo_push_group(_cr);
        cairo_set_source_surface(_cr, p.surface(), 0, 0);
        cairo_paint(_cr);
        cairo_set_operator(_cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(_cr, tint.r, tint.g, tint.b);
        cairo_rectangle(_cr, rx, ry, rw, rh);
        cairo_fill(_cr);
        cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(_cr, p.surface(), 0, 0);
        cairo_paint(_cr);
        cairo_pop_group_to_source(_cr);
        cairo_paint_with_alpha(_cr, opacity);
    }

    // Decodes UTF-8: the lead byte gives the length n and the top bits, and each following byte
    // adds six more. For 商, the bytes E5 95 86 give 5, then 0x155, then 0x5546. The inner loop
    // also stops at the end of the string, so a sequence cut short doesn't read past it.
    static std::u32string codePointsOf32(const std::string& s) {
        std::u32string out;
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
            for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            out += cp;
            i += n;
        }
        return out;
    }

    // A linear search in which the first match wins. The pointer goes into the font's own list, so
    // it holds only while that list is unchanged; null means the font lacks the character.
    static const BakedGlyph* glyph(const BakedFont& font, char32_t c) {
        for (const BakedGlyph& g : font.glyphs)
            if (g.cp == c) return &g;
        return nullptr;
    }

    cairo_t* _cr;
    const ReviewInputs& _in;
};

const Rgba kLevel0 = palette::level[0];

void playScreen(const Stage& s, bool withOffer) {
    s.background();
    const double side = 2 * R * W, left = W * (0.5 - R), bottom = H / 2 - W * R;
    // Board: the backdrop of the level's start, the remaining piece in the level colour, outline.
    s.rect(left, bottom, side, side, rgb(255, 255, 255, 0.3));
    // The removed corner is the lower left one, 38 % of the side wide and 42 % high. Two
    // rectangles form the remaining L: the full-height part right of cutX, and the part above cutY
    // on its left.
    const double cutX = left + side * 0.38, cutY = bottom + side * 0.42;
    s.rect(cutX, bottom, left + side - cutX, side, kLevel0);
    s.rect(left, cutY, cutX - left, bottom + side - cutY, kLevel0);
    // Dots of the grid flying off the removed corner.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) s.sprite("game_ball.png", left + 25 + 50 * i, bottom + 25 + 50 * j, 0.2);
    // A growing cut from the drop point: two white bars and their end dots.
    const double px = left + side * 0.7, py = bottom + side * 0.7;
    const auto& bar = s.pic("progress_strip.png");
    const double sY = 2.0 / s.pic("game_ball.png").height();
    // Both bars are anchored at their left end on the drop point and then turned: 180 degrees runs
    // 120 units to the left, 90 degrees runs 90 units down. The end dots below use the same
    // lengths, so change them together.
    s.sprite("progress_strip.png", px, py, 120.0 / bar.width(), sY, 0, 0.5, 1, palette::white, 180);
    s.sprite("progress_strip.png", px, py, 90.0 / bar.width(), sY, 0, 0.5, 1, palette::white, 90);
    for (auto [x, y] : {std::pair{px - 120, py}, std::pair{px, py - 90}, std::pair{px, py}})
        s.sprite("game_ball.png", x, y, 12.0 / 36);
    // Progress strip with its track, 40 % full.
    const double stripY = H / 2 + W * (R + 0.07);
    s.rect(left, stripY - 11.5, side, 23, rgb(255, 255, 255, 80 / 255.0));
    s.sprite("progress_strip.png", left, stripY, side * 0.4 / bar.width(), 23.0 / bar.height(), 0, 0.5, 1, kLevel0);
    // HUD.
    const double iconW = 36 * 1.1, hudY = H / 2 + W * (R + 0.145);
    s.sprite("game_ball.png", left + iconW / 2, hudY, 1.1);
    s.label(s.numbers(), "3", left + iconW + iconW * 0.6 + 20 - iconW / 2, hudY, 0.9);
    // Puts the right edge of a heart 96 pixels wide on the board's right edge, at 0.93 * 750 =
    // 697.5.
    s.sprite("extralife_1.png", W * (0.5 + R) - 96 * 0.68 / 2, hudY, 0.68);
    s.label(s.numbers(), "12", W / 2, H / 2 + W * (R + 0.17), 1.5);
    const auto& crown = s.pic("crown.png");
    // Stacks the crown on the score label: half the label's scaled height, then a quarter of the
    // crown's height. At scale 0.4 half the crown takes 0.2 of its height, so 0.05 of it is left
    // as a gap.
    s.sprite("crown.png", W / 2, H / 2 + W * (R + 0.17) + 0.5 * s.numbers().lineHeight * 1.5 + 0.25 * crown.height(), 0.4);
    const double pauseW = 88 * 0.75;
    s.sprite("game_paused.png", 0.8 * pauseW, H - 0.55 * pauseW, 0.75);
    const double coinW = 64 * 0.75;
    s.sprite("coin.png", W - 0.6 * coinW, H - 0.6 * coinW, 0.75);
    // Anchored at its right end (ax = 1), so a longer number grows to the left, away from the
    // coin. The coin is taken as 64 pixels wide, which leaves a gap of 15.
    s.label(s.numbers(), "1250", W - 0.6 * coinW - (0.5 * coinW + 15), H - 0.6 * coinW, 0.9, palette::white, 1, 0.5);
    // The ball.
    s.sprite("skin_0.png", left + side * 0.55, bottom + side * 0.35, 0.55);
    // Slicer at home with its spin ring and hint, tools either side.
    const double homeY = 0.125 * H;
    s.sprite("game_spin.png", W / 2, homeY, 1, 1, 0.5, 0.5, 150 / 255.0);
    // Cuts one 180-pixel cell out of the slicer sheet: x = 540 is 3 * 180, the fourth cell of the
    // top row.
    s.spriteRect("slicer_3.png", 540, 0, 180, 180, W / 2, homeY, 0.55, 0.55, 0.5, 0.5);
    const double hintScale = 0.9;
    s.label(s.text(), "tap to rotate", W / 2, homeY + 75 + s.text().lineHeight * hintScale * 0.33, hintScale,
            palette::white, 0.5, 0.5, 150 / 255.0);
    const double toolW = 176 * 0.9;
    for (auto [name, x, price] : {std::tuple{"tool_quick.png", toolW * 0.65, "50"},
                                  std::tuple{"tool_garbage.png", W - toolW * 0.65, "100"}}) {
        s.sprite(name, x, homeY, 0.9);
        const double labelScale = 176 * 0.23 / s.numbers().lineHeight;
        // The price label sits in the button's own coordinates, scaled with it.
        s.label(s.numbers(), price, x - toolW / 2 + 176 * 0.31 * 0.9, homeY - toolW / 2 + 176 * 0.16 * 0.9,
                labelScale * 0.9);
    }
    // The offer lies over the finished play screen, so what comes before is shared by both
    // variants.
    if (!withOffer) return;
    // Extra-life offer: dimming, white panel, countdown ring, buttons.
    s.rect(0, 0, W, H, rgb(0, 0, 0, 180 / 255.0));
    const double pw = 2 * W * R, ph = H * 0.38, panelX = W / 2 - pw / 2, panelY = H * 0.55 - ph / 2;
    s.rect(panelX, panelY, pw, ph, palette::white);
    s.label(s.text(), "Extra Life ?", panelX + pw / 2, panelY + ph * 0.48, 1, rgb(0, 0, 0));
    const auto& close = s.pic("extra_close.png");
    // The centre sits 0.9 of the button's size in from the panel's corner; half the button takes
    // 0.5, so 0.4 of its size stays free on both sides.
    s.sprite("extra_close.png", panelX + pw - close.width() * 0.9, panelY + ph - close.height() * 0.9, 1);
    const auto& coinKey = s.pic("extra_coin.png");
    // The two keys mirror each other about the panel's middle (0.246 + 0.754 = 1). Both take their
    // y from the coin key's height, which keeps their centres level.
    s.sprite("extra_coin.png", panelX + pw * 0.246, panelY + ph * 0.08 + coinKey.height() * 0.6 / 2, 0.6);
    s.sprite("extra_video.png", panelX + pw * 0.754, panelY + ph * 0.08 + coinKey.height() * 0.6 / 2, 0.6);
    const double ringX = panelX + pw / 2, ringY = panelY + ph * 0.92;
    s.sprite("extra_black.png", ringX, ringY, 0.8);
    s.sprite("extra_white.png", ringX, ringY, 0.8);
    s.label(s.numbers(), "4", ringX, ringY, 1.6, rgb(0, 0, 0));
}

void menuScreen(const Stage& s) {
    s.background();
    const double coinX = W * 0.9, coinY = H * 0.96;
    s.sprite("coin.png", coinX, coinY, 0.75);
    s.label(s.numbers(), "1250", coinX - 64 * 0.75 * 0.5 - 15, coinY, 0.9, palette::white, 1, 0.5);
    const auto& title = s.pic("main_classic_title.png");
    s.sprite("main_classic_title.png", W / 2, H * 0.88, W * 0.63 / title.width());
    const double help = 104 * 0.7;
    s.sprite("help.png", help / 2 + 20, H - help / 2 - 21, 0.7);
    // Three cards of the carousel: the centred one and the edges of its neighbours.
    const double cw = W * 0.65, ch = H * 0.65;
    // These three arrays run in parallel: index i picks the picture, name and level of one card,
    // and 1 is the centred card.
    const char* pictures[] = {"trio_game.png", "classic_game.png", "ten_second_game.png"};
    const char* names[] = {"TRIO", "CLASSIC", "10 SEC"};
    const char* levels[] = {"4", "17", "9"};
    for (int i = 0; i < 3; ++i) {
        // Card centres are 0.69 * 750 = 517.5 apart, at -142.5, 375 and 892.5. With cards 487.5
        // wide, about 101 units of either neighbour show at the screen's edges.
        const double cx = W * (0.5 + 0.69 * (i - 1)), y0 = H * 0.483 - ch / 2, x0 = cx - cw / 2;
        const auto& p = s.pic(pictures[i]);
        // The picture stands on its bottom edge 13 % up the card and is stretched to the remaining
        // 87 %.
        s.sprite(pictures[i], cx, y0 + ch * 0.13, cw / p.width(), ch * 0.87 / p.height(), 0.5, 0);
        s.label(s.text(), names[i], cx, y0 + ch * 0.88, 0.8);
        s.label(s.text(), "best score", cx, y0 + ch * 0.5, 0.8);
        s.label(s.numbers(), levels[i], cx, y0 + ch * 0.42, 1);
        // Progress item: translucent strip, white fill to 2/20, black marks; scaled by 0.65.
        const double k = 0.65, sx = cx - 508 * k / 2, sy = y0 + ch * 0.28 - 96 * k / 2;
        s.sprite("game_progressStrip.png", cx, y0 + ch * 0.28, k, k, 0.5, 0.5, 150 / 255.0);
        s.spriteRect("game_progressStrip.png", 0, 0, 508 * 0.1, 96, sx, sy, k, k, 0, 0);
        for (auto [f, t] : {std::pair{0.23, "20"}, std::pair{0.5, "25"}, std::pair{0.77, "30"}})
            s.label(s.numbers(), t, sx + 508 * k * f, sy + 96 * k * 0.5, k, rgb(0, 0, 0));
        (void)x0;
    }
    s.sprite("main_next_arrow.png", W * 0.06, H * 0.58, 0.65, 0.65, 0.5, 0.5, 1, palette::white, 180);
    s.sprite("main_next_arrow.png", W * 0.94, H * 0.58, 0.65);
    s.sprite("main_store.png", W * 0.26, H * 0.162, 0.6);
    s.sprite("main_center.png", W * 0.5, H * 0.162, 0.6);
    s.sprite("buttonSound_open.png", W * 0.74, H * 0.162, 0.6);
}

void shopScreen(const Stage& s, bool chinese) {
    s.background();
    // The prefix selects the Chinese version of pictures that contain words; pictures without
    // words use one name for both languages.
    const std::string zh = chinese ? "zh_" : "";
    const double tabScale = 0.73, tabW = 400 * tabScale, tabH = 110 * tabScale, tabY = 0.865 * H;
    // Cells first: the strips over the header and footer hide what scrolls under them.
    const double cw = (0.84 * W - 60) / 3, cellScale = 0.62;
    const double badgeW = 300, badgeH = 64, iconH = 100, frameH = 200;
    const double cellH = (badgeH + 0.5 * iconH + 0.5 * frameH) * cellScale;
    // hb is the footer's height, 100.8, and ht the header's, about 248. The grid starts 15 below
    // the header, and the two background patches further down use the same heights.
    const double backH = 120 * 0.6, backY = 0.7 * backH, hb = backY + 0.7 * backH;
    const double ht = H - tabY + 0.85 * tabH;
    const double firstTop = H - ht - 15;
    for (int k = 0; k < 12; ++k) {
        // Fills row by row, three to a row: k = 7 gives row 2, column 1. Rows go down the screen,
        // so y falls as i grows.
        const int i = k / 3, j = k % 3;
        const double x = 0.08 * W + 0.5 * cw + j * (cw + 20);
        const double y = firstTop - cellH / 2 - i * (cellH + 35);
        const double x0 = x - badgeW * cellScale / 2, y0 = y - cellH / 2;
        const bool owned = k < 4, selected = k == 2;
        const double iconX = x0 + 0.5 * badgeW * cellScale, iconY = y0 + (badgeH + 0.5 * iconH) * cellScale;
        s.sprite(selected ? "shop_item_selected.png" : "shop_item_show.png", iconX, iconY, cellScale * (selected ? 1.08 : 1));
        if (owned) {
            // The owned cells 0 to 3 need the pictures skin_0, skin_2, skin_4 and skin_6.
            s.sprite("skin_" + std::to_string(k * 2) + ".png", iconX, iconY, cellScale);
        } else {
            s.sprite("shop_item_coin.png", x0, y0, cellScale, cellScale, 0, 0);
            const std::string price = std::to_string(100 * (k + 1));
            const double ls = 0.8 * badgeH / s.numbers().lineHeight;
            const double lw = s.labelWidth(s.numbers(), price) * ls;
            // The label is centred on a point half its width left of 0.565 * 300 + 3 = 172.5, so
            // prices of different lengths end at that same place on the badge.
            s.label(s.numbers(), price, x0 + (0.565 * badgeW - 0.5 * lw + 3) * cellScale, y0 + 0.5 * badgeH * cellScale,
                    ls * cellScale);
        }
    }
    const auto& bg = s.pic("bg_game.png");
    // Repaints the top and bottom slices of the background over the cells, at the scales
    // background() uses, so no seam shows. This has to come after the cells and before the title,
    // tabs and buttons, which it would otherwise cover.
    s.spriteRect("bg_game.png", 0, 0, bg.width(), ht / H * bg.height(), 0, H - ht, W / bg.width(), H / bg.height(), 0, 0);
    s.spriteRect("bg_game.png", 0, (1 - hb / H) * bg.height(), bg.width(), hb / H * bg.height(), 0, 0, W / bg.width(),
                 H / bg.height(), 0, 0);
    s.label(s.text(), chinese ? "商店" : "SHOP", 0.5 * W, 0.975 * H - 0.5 * s.text().lineHeight * 1.2, 1.2);
    s.sprite("coin.png", 0.9 * W, 0.96 * H, 0.75);
    s.label(s.numbers(), "300", 0.9 * W - 24 - 10, 0.96 * H, 0.8, palette::white, 1, 0.5);
    s.sprite("main_game.png", 0.5 * 220 * 0.45 + 10, H - 0.5 * 220 * 0.45 - 10, 0.45);
    s.sprite(zh + "shop_balls_selected.png", 0.5 * W - 0.5 * tabW, tabY, tabScale);
    s.sprite(zh + "shop_slicers_nor.png", 0.5 * W + 0.5 * tabW - 5, tabY, tabScale);
    s.sprite("shop_back.png", 0.78 * W, backY, 0.6);
    s.sprite("shop_video.png", 0.22 * W, 0.5 * hb, 0.82 * hb / 120);
}

void endScreen(const Stage& s, bool chinese) {
    s.background();
    s.rect(0, 0, W, H, rgb(0, 0, 0, 180 / 255.0));
    const std::string zh = chinese ? "zh_" : "";
    s.sprite("coin.png", W * 0.9, H * 0.96, 0.75);
    s.label(s.numbers(), "1370", W * 0.9 - 24 - 15, H * 0.96, 0.9, palette::white, 1, 0.5);
    s.label(s.text(), chinese ? "经典模式" : "CLASSIC", W / 2, H * 0.86, 1.4);
    s.sprite("game_progressStrip.png", W / 2, H * 0.8, 0.65, 0.65, 0.5, 0.5, 150 / 255.0);
    const double captionScale = 0.6;
    s.label(s.text(), chinese ? "最高分" : "BEST SCORE", W / 2, H * 0.72, captionScale);
    s.label(s.numbers(), "12", W / 2, H * 0.72 - s.text().lineHeight * captionScale * 0.5 - s.numbers().lineHeight * 0.5 - 5, 1);
    // A few level slices, tilted as the end screen draws them.
    for (int i = 1; i <= 5; ++i) {
        // Slice 5 is the highest, at 0.55 H, and slice 1 the lowest, at 0.37 H. The step of about
        // 60 is less than the slice height of about 112, so later slices overlap earlier ones.
        const double y = H * (0.55 - (5 - i) * 0.045);
        const Rgba c = withAlpha(palette::level[(i - 1) % 8], 150 / 255.0);
        // Approximate the skewed slice by a flattened diamond.
        const double sw = W * 0.38 * 0.45, sh = H * 0.28 * 0.3;
        s.rect(W / 2 - sw / 2, y - sh / 2, sw, sh, c);
        // Lower levels fade: level 1 gets 195 / 255 and level 5 full opacity. The floor of 100
        // isn't reached with five levels.
        s.label(s.numbers(), std::to_string(i), W / 2, y, 0.6, palette::white, 0.5, 0.5, std::max(100.0, (i - 5) * 15 + 255.0) / 255);
    }
    const auto& modes = s.pic(zh + "end_modes.png");
    // Puts the lower edge of the modes button 15 above 0.215 H. The play button is stacked on it
    // from both scaled half heights plus another 15, so the gap holds if the pictures change size.
    const double modesY = H * 0.215 + modes.height() * 0.65 * 0.5 + 15;
    s.sprite(zh + "end_modes.png", W / 2, modesY, 0.65);
    const auto& play = s.pic(zh + "end_play.png");
    s.sprite(zh + "end_play.png", W / 2, modesY + modes.height() * 0.65 * 0.5 + play.height() * 0.65 * 0.5 + 15, 0.65);
    s.sprite("main_store.png", W * 0.26, H * 0.162, 0.6);
    s.sprite("main_center.png", W * 0.5, H * 0.162, 0.6);
    s.sprite("buttonSound_close.png", W * 0.74, H * 0.162, 0.6);
    // The reward badge at the end of its animation: scale 0.69, turned 20 degrees. Its
    // children are drawn in its own frame, so they turn with it.
    const double bx = W * 0.785, by = H * 0.46, k = 0.69, a = 20 * M_PI / 180;
    s.sprite("end_circle.png", bx, by, k, k, 0.5, 0.5, 1, palette::white, 20);
    const double cw = 240, ch = 240;
    // Takes the offset from the badge's centre, scales it and turns it clockwise, so a point
    // straight above the centre moves to the right. The coin at (151.2, 169.6) lands about 32
    // right of the centre and 25 above it. Labels take no angle, so their text stays upright and
    // only its place turns.
    auto child = [&](double x, double y) {
        // Badge space (origin lower left) to screen, through scale and clockwise rotation.
        const double dx = (x - cw / 2) * k, dy = (y - ch / 2) * k;
        return std::pair{bx + dx * std::cos(a) + dy * std::sin(a), by - dx * std::sin(a) + dy * std::cos(a)};
    };
    const double coinY = ch - 64 * 1.1;
    auto [cx, cy] = child(cw * 0.63, coinY);
    s.sprite("coin.png", cx, cy, k, k, 0.5, 0.5, 1, palette::white, 20);
    auto [px, py] = child(cw * 0.3, coinY);
    s.label(s.numbers(), "+", px, py, 1.4 * k);
    auto [ax, ay] = child(cw * 0.5, s.numbers().lineHeight * 1.15 * 0.95);
    s.label(s.numbers(), "120", ax, ay, 1.15 * k);
}

// The Stage lives just for this one render, so a draw function must not keep a reference to it.
Picture screen(const ReviewInputs& in, const std::function<void(const Stage&)>& draw) {
    return Picture::render(static_cast<int>(W), static_cast<int>(H), [&](cairo_t* cr, int, int) {
        Stage s(cr, in);
        draw(s);
    });
}

} // namespace

// The list order is fixed, and each name is paired with its finished picture, which is moved in
// because Picture can't be copied. Only the shop and end screens come in both languages.
std::vector<std::pair<std::string, Picture>> reviewScreens(const ReviewInputs& in) {
    std::vector<std::pair<std::string, Picture>> out;
    out.emplace_back("screen-play.png", screen(in, [](const Stage& s) { playScreen(s, false); }));
    out.emplace_back("screen-offer.png", screen(in, [](const Stage& s) { playScreen(s, true); }));
    out.emplace_back("screen-menu.png", screen(in, [](const Stage& s) { menuScreen(s); }));
    out.emplace_back("screen-shop.png", screen(in, [](const Stage& s) { shopScreen(s, false); }));
    out.emplace_back("screen-shop-zh.png", screen(in, [](const Stage& s) { shopScreen(s, true); }));
    out.emplace_back("screen-end.png", screen(in, [](const Stage& s) { endScreen(s, false); }));
    out.emplace_back("screen-end-zh.png", screen(in, [](const Stage& s) { endScreen(s, true); }));
    return out;
}

} // namespace assetgen
