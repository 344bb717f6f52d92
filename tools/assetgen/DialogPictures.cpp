// Pictures of the end screen, the extra-life offer and the quit, rate and not-enough-coins
// dialogs: wide word keys in both languages, the reward badge and the countdown ring.
#include <cmath>

#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PictureWords.h"

namespace assetgen {

namespace {

// Fills the shared map with one drawing function per picture name; nothing is painted until a
// stored function is called with a surface and its size. The wide keys go through drawWideKey,
// which asks drawKeyIcon for the sign and then fits the word into the room that is left, while the
// badge, the round pieces and the quit title have functions of their own. The stored functions run
// after addDialogPictures has returned, so they copy what is local to it. Positions mostly follow
// the given width and height, but margins and line widths are fixed pixels.
enum class KeyIcon { None, Play, Grid, Video, Coin, Heart };

void drawKeyIcon(cairo_t* cr, KeyIcon icon, double cx, double cy, double size) {
    switch (icon) {
    case KeyIcon::None: break;
    case KeyIcon::Play: iconPlay(cr, cx, cy, size, palette::white); break;
    case KeyIcon::Grid:
        // Cells of 0.38 size at a pitch of 0.46 make a centred block: at size 100 they start at
        // -42 and +4, leave a gap of 8 and end at +42.
        for (int i = 0; i < 4; ++i) {
            const double x = cx - size * 0.42 + (i % 2) * size * 0.46, y = cy - size * 0.42 + (i / 2) * size * 0.46;
            fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, x, y, size * 0.38, size * 0.38, size * 0.08); },
                     palette::white);
        }
        break;
    case KeyIcon::Video: iconVideo(cr, cx, cy, size, palette::white); break;
    case KeyIcon::Coin: iconCoin(cr, cx, cy, size * 0.45); break;
    case KeyIcon::Heart:
        fillPath(cr, [&](cairo_t* c) { heartPath(c, cx, cy, size * 0.9); }, lighter(palette::red, 0.1));
        strokePath(cr, [&](cairo_t* c) { heartPath(c, cx, cy, size * 0.9); }, palette::white, 4);
        break;
    }
}

// A wide pill key: optional icon on the left, the word centred in what is left.
void drawWideKey(cairo_t* cr, int w, int h, Rgba face, const std::string& text, KeyIcon icon, Rgba ink) {
    // The radius also sets the side margins below. For a 400 x 112 key it is 50 and the icon about
    // 47 wide, centred at x 59; the word then gets x 92 to 364, centred near 228. Without an icon
    // the word is centred on the whole key.
    ButtonLook look{face, (h - 12) / 2.0, 12, 6};
    pressableRect(cr, 6, 3, w - 12, h - 9, look);
    // The lip takes the bottom of the key, so icon and word are centred on the face above it, not
    // on the picture.
    const double faceCy = 3 + (h - 9 - look.lip) / 2.0;
    const double iconSize = h * 0.42;
    double textLeft = 6 + look.radius * 0.6, textRight = w - 6 - look.radius * 0.6;
    if (icon != KeyIcon::None) {
        const double ix = 6 + look.radius * 0.55 + iconSize * 0.55;
        drawKeyIcon(cr, icon, ix, faceCy, iconSize);
        textLeft = ix + iconSize * 0.7;
    }
    TextLook t;
    t.size = h * 0.42;
    t.color = ink;
    t.maxWidth = textRight - textLeft;
    // Only the red channel decides: white ink gets a shadow, an ink with red at or below 0.5 gets
    // none.
    t.shadow = ink.r > 0.5;
    drawTextCentred(cr, text, (textLeft + textRight) / 2, faceCy, t);
}

// Both radii come from the width alone. At 200 wide the burst runs between 88 and 98 and the disc
// painted over it is 84, so the burst must be drawn first.
void drawRewardBadge(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    // The game puts a coin and a "+" in the upper half and the amount near the bottom, so the
    // disc under them takes nearly the whole badge and the gold burst is only its rim.
    auto burst = [&](cairo_t* c) { starPath(c, cx, cy, w * 0.49, w * 0.44, 20, 0); };
    softShadow(cr, burst, 6, 0, 4, rgb(0, 0, 0, 0.45));
    fillPathVertical(cr, burst, 0, rgb(255, 228, 120), h, palette::goldDeep);
    auto disc = [&](cairo_t* c) { circlePath(c, cx, cy, w * 0.42); };
    fillPathVertical(cr, disc, cy - w * 0.42, lighter(palette::pink, 0.1), cy + w * 0.42, darker(palette::violet, 0.2));
    strokePath(cr, disc, rgb(255, 255, 255, 0.85), 5);
}

void drawCloseKey(cairo_t* cr, int w, int h) {
    ButtonLook look{palette::red, 0, 5, 3};
    pressableCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 4, look);
    // Here c is the centre's x, which is why the path function below calls its context k; naming
    // that c as well would hide the coordinate. The cross is raised by half the lip to sit on the
    // face.
    const double c = w / 2.0, cy = h / 2.0 - look.lip / 2, s = w * 0.16;
    strokePath(cr, [&](cairo_t* k) {
        cairo_move_to(k, c - s, cy - s); cairo_line_to(k, c + s, cy + s);
        // The second move starts a separate line; without it the two diagonals would be joined
        // along one side.
        cairo_move_to(k, c + s, cy - s); cairo_line_to(k, c - s, cy + s);
    }, palette::white, 6);
}

void drawRingFill(cairo_t* cr, int w, int h) {
    auto disc = [&](cairo_t* c) { circlePath(c, w / 2.0, h / 2.0, w / 2.0 - 1); };
    fillPathVertical(cr, disc, 0, lighter(palette::red, 0.1), h, palette::orange);
}

// The 2 px border is centred on a radius of w / 2 - 2, so its outer edge lies at w / 2 - 1, the
// same as drawRingFill's disc in a picture of equal width.
void drawRingFace(cairo_t* cr, int w, int h) {
    auto disc = [&](cairo_t* c) { circlePath(c, w / 2.0, h / 2.0, w / 2.0 - 2); };
    fillPathVertical(cr, disc, 0, palette::white, h, rgb(236, 238, 246));
    strokePath(cr, disc, rgb(200, 204, 222), 2);
}

void drawQuitTitle(cairo_t* cr, int w, int h, const Language& language) {
    // The panel ends at h - 16, which leaves more room below than above for the shadow that is
    // moved down by 6; the gradient stops at the same line.
    auto panel = [&](cairo_t* c) { roundedRectPath(c, 10, 10, w - 20, h - 26, 40); };
    softShadow(cr, panel, 8, 0, 6, rgb(0, 0, 0, 0.5));
    fillPathVertical(cr, panel, 10, lighter(palette::panel, 0.08), h - 16, palette::panel);
    strokePath(cr, panel, withAlpha(palette::indigo, 0.9), 4);
    // A row of the level colours as a cheerful rule under the question.
    for (int i = 0; i < 8; ++i) {
        // Eight equal slots fill the middle 60 % of the width, each bar 3 px in from both ends of
        // its slot: at 800 wide a slot is 60, a bar 54 and the first starts at 163. palette::level
        // needs at least eight entries.
        const double x = w * 0.2 + i * (w * 0.6 / 8);
        fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, x + 3, h - 48, w * 0.6 / 8 - 6, 8, 4); }, palette::level[i]);
    }
    TextLook t;
    t.size = 78;
    t.maxWidth = w - 100;
    t.shadow = true;
    drawTextCentred(cr, words::quitTitle.in(language), w / 2.0, h * 0.4, t);
}

} // namespace

void addDialogPictures(DrawerMap& out) {
    out["end_circle.png"] = drawRewardBadge;
    // The English picture's name and the base name the other languages prefix.
    struct Wide { const char* english; const char* base; Rgba face; const Words* word; KeyIcon icon; Rgba ink; };
    // The two end_ rows give the same name twice because their English pictures carry no English_
    // prefix, unlike the other four.
    const Wide wide[] = {
        {"end_play.png", "end_play.png", darker(palette::green, 0.25), &words::replay, KeyIcon::Play, palette::white},
        {"end_modes.png", "end_modes.png", palette::indigo, &words::modes, KeyIcon::Grid, palette::white},
        {"English_quit_yes.png", "quit_yes.png", palette::red, &words::yes, KeyIcon::None, palette::white},
        {"English_quit_no.png", "quit_no.png", darker(palette::green, 0.25), &words::no, KeyIcon::None, palette::white},
        {"English_rateBut.png", "rateBut.png", palette::yellow, &words::rate, KeyIcon::None, palette::ink},
        {"English_noenough_yes.png", "noenough_yes.png", darker(palette::green, 0.25), &words::freeCoins, KeyIcon::Video, palette::white},
    };
    for (const Wide& key : wide) {
        for (const Language& l : kLanguages) {
            // key is captured by value because the table is local and gone when the function runs;
            // l is captured by reference, so the entries of kLanguages must outlive the map.
            out[localisedPicture(l, key.english, key.base)] = [key, &l](cairo_t* cr, int w, int h) {
                drawWideKey(cr, w, h, key.face, key.word->in(l), key.icon, key.ink);
            };
        }
    }
    // The number is painted into the picture, so another amount needs this string changed and the
    // picture drawn again.
    out["extra_coin.png"] = [](cairo_t* cr, int w, int h) {
        drawWideKey(cr, w, h, palette::orange, "150", KeyIcon::Coin, palette::white);
    };
    out["extra_video.png"] = [](cairo_t* cr, int w, int h) {
        // Camera, then "+1" and a heart: the video buys one more life.
        drawWideKey(cr, w, h, darker(palette::green, 0.25), "", KeyIcon::Video, palette::white);
        // This repeats drawWideKey's faceCy with its numbers filled in: 21 is the 9 px margin plus
        // the lip of 12. Change both together or "+1" and the heart leave the camera's line.
        const double cy = 3 + (h - 21) / 2.0;
        TextLook t;
        t.size = h * 0.42;
        t.shadow = true;
        // The "+1" and the heart are placed by the width, whereas drawWideKey places the camera by
        // the height, so a picture of other proportions changes the gaps between them.
        drawTextCentred(cr, "+1", w * 0.52, cy, t);
        drawKeyIcon(cr, KeyIcon::Heart, w * 0.74, cy, h * 0.4);
    };
    out["extra_close.png"] = drawCloseKey;
    // Whatever the name says, this is the red to orange disc; the next entry is the pale one.
    out["extra_black.png"] = drawRingFill;
    out["extra_white.png"] = drawRingFace;
    for (const Language& l : kLanguages)
        out[localisedPicture(l, "English_quit_title.png", "quit_title.png")] = [&l](cairo_t* cr, int w, int h) { drawQuitTitle(cr, w, h, l); };
}

} // namespace assetgen
