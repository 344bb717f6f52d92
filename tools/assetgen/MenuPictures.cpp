// The main menu's pictures: the title in both languages, the carousel arrow, the help key and
// the round keys of the button bar and the pause overlay (one size, one look, one accent each).
#include <pango/pangocairo.h>

#include <cmath>

#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PictureWords.h"

namespace assetgen {

namespace {

// Letters in turn take the level colours, each with a white rim and a dark shadow.
void drawRainbowWord(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
    std::vector<std::string> letters;
    for (size_t i = 0; i < text.size();) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
        // ASCII.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence: 0x41 is one byte, 0xE5 shifted by
        // 4 is 0xE and so three. The text must be valid UTF-8. A combining mark would count as a
        // letter of its own.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        letters.push_back(text.substr(i, n));
        i += n;
    }
    TextLook look;
    look.size = size;
    look.family = kTextFamily;
    // Measure the word to find each letter's centre; shrink until it fits.
    std::vector<double> widths;
    double total = 0;
    // Each pass measures at the current size and shrinks by 5 % if the word is too wide. A word 10
    // % over goes 1.10, 1.045, 0.993 of the limit and stops after two shrinks. The cap of 30
    // passes keeps the loop finite when nothing fits.
    for (int attempt = 0; attempt < 30; ++attempt) {
        widths.clear();
        total = 0;
        for (const auto& l : letters) {
            double w = 0, h = 0;
            // A space is given the width of an "n", plus the same extra tenth of the size that
            // every letter gets as spacing.
            measureText(cr, l == " " ? "n" : l, look, &w, &h);
            widths.push_back(w + look.size * 0.1);
            total += widths.back();
        }
        if (total <= maxWidth) break;
        look.size *= 0.95;
    }
    // x is the left edge of the next slot. With cx 100 and widths 60 and 40 it starts at 50, and
    // the letters are centred at 80 and 130.
    double x = cx - total / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        const double lx = x + widths[i] / 2;
        x += widths[i];
        // The skip comes after x has moved on, otherwise the gap would close up. A space still
        // counts in i, so it uses up a colour and a turn of the bob.
        if (letters[i] == " ") continue;
        TextLook l = look;
        l.color = palette::level[i % palette::level.size()];
        // Rim and bob follow the requested size, not the shrunk look.size: at 110 the rim is 7.7
        // and the bob 4.4 however far the word was shrunk.
        l.outline = size * 0.07;
        l.outlineColor = palette::white;
        l.shadow = true;
        // Letters bob a little up and down, which keeps a long word lively.
        const double bob = (i % 2 == 0 ? -1 : 1) * size * 0.04;
        drawTextCentred(cr, letters[i], lx, cy + bob, l);
    }
}

// The mark is read from the first entry of kLanguages, so English has to stay first there. The
// sizes 110 and 120 are upper limits, which drawRainbowWord lowers until the word fits its share
// of the width.
void drawTitle(cairo_t* cr, int w, int h, const Language& language) {
    // The English name is the game's mark: Chinese sets its own name over it and keeps the mark
    // small underneath; every other language shows the mark alone.
    const std::string& english = words::title.in(kLanguages.front());
    if (!chineseLayout(language)) {
        drawRainbowWord(cr, english, w / 2.0, h * 0.5, 110, w * 0.94);
    } else {
        drawRainbowWord(cr, words::title.in(language), w / 2.0, h * 0.42, 120, w * 0.8);
        TextLook sub;
        sub.size = 36;
        sub.color = rgb(255, 255, 255, 0.85);
        sub.shadow = true;
        drawTextCentred(cr, english, w / 2.0, h * 0.84, sub);
    }
}

void drawNextArrow(cairo_t* cr, int w, int h) {
    ButtonLook look{palette::indigo, 30, 8, 5};
    pressableRect(cr, 6, 4, w - 12, h - 10, look);
    // The middle of the face, not of the picture: at h 100 the key is 90 high from y 4, the lip
    // takes 8, and the centre is at 45.
    const double cx = w / 2.0 + 3, cy = 4 + (h - 10 - look.lip) / 2.0;
    // The path stays open, so stroking it gives a bare ">" without a line down its left side.
    auto chevron = [&](cairo_t* c) {
        cairo_move_to(c, cx - 12, cy - 24);
        cairo_line_to(c, cx + 12, cy);
        cairo_line_to(c, cx - 12, cy + 24);
    };
    strokePath(cr, chevron, palette::white, 12);
}

void drawHelpKey(cairo_t* cr, int w, int h) {
    // One of the round keys' colours with a white sign: in gold beside the balance's coin it
    // read as a second coin.
    ButtonLook look{palette::pink, 0, 8, 5};
    pressableCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 6, look);
    TextLook q;
    q.size = 64;
    q.color = palette::white;
    q.shadow = true;
    // The 4 px lift is half the lip of 8, which centres the sign on the face.
    drawTextCentred(cr, "?", w / 2.0, h / 2.0 - 4, q);
}

// ---- the round keys: a face colour and a white icon of about 90 px --------------------------

using IconFn = void (*)(cairo_t*, double cx, double cy);

void iconBag(cairo_t* cr, double cx, double cy) {
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, cx - 36, cy - 14);
        cairo_line_to(c, cx + 36, cy - 14);
        cairo_line_to(c, cx + 42, cy + 40);
        cairo_line_to(c, cx - 42, cy + 40);
        cairo_close_path(c);
    };
    fillPath(cr, body, palette::white);
    // Stroking the filled outline again in white makes the bag 4 px larger all round.
    strokePath(cr, body, palette::white, 8);
    // Angles from pi to 2 pi pass over the top, since y grows downwards, and form the handle.
    // cairo_arc would otherwise draw a line from any current point to its start; the new sub-path
    // prevents that.
    strokePath(cr, [&](cairo_t* c) { cairo_new_sub_path(c); cairo_arc(c, cx, cy - 14, 20, M_PI, 2 * M_PI); },
               palette::white, 8);
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx - 18, cy + 2, 5); circlePath(c, cx + 18, cy + 2, 5); },
             darker(palette::orange, 0.3));
}

// The three blocks have different tops but one floor at cy + 44: -14 + 58, 6 + 38 and 16 + 28.
// Keep each sum when changing a height.
void iconPodium(cairo_t* cr, double cx, double cy) {
    fillPath(cr, [&](cairo_t* c) {
        roundedRectPath(c, cx - 16, cy - 14, 32, 58, 4);
        roundedRectPath(c, cx - 50, cy + 6, 32, 38, 4);
        roundedRectPath(c, cx + 18, cy + 16, 32, 28, 4);
    }, palette::white);
    fillPath(cr, [&](cairo_t* c) { starPath(c, cx, cy - 34, 17, 7, 5); }, palette::white);
    TextLook one;
    one.size = 26;
    one.color = darker(palette::cyan, 0.45);
    drawTextCentred(cr, "1", cx, cy + 10, one);
}

// The shape reaches from cx - 40 to cx + 2, so it lies left of the given point and leaves the
// right side free for the waves or the cross.
void speaker(cairo_t* cr, double cx, double cy) {
    fillPath(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - 40, cy - 14);
        cairo_line_to(c, cx - 22, cy - 14);
        cairo_line_to(c, cx + 2, cy - 36);
        cairo_line_to(c, cx + 2, cy + 36);
        cairo_line_to(c, cx - 22, cy + 14);
        cairo_line_to(c, cx - 40, cy + 14);
        cairo_close_path(c);
    }, palette::white);
}

void iconSoundOn(cairo_t* cr, double cx, double cy) {
    speaker(cr, cx - 4, cy);
    for (int i = 0; i < 2; ++i) {
        // Radii 20 and 36, each opening about 46 degrees above and below the horizontal. With its
        // stroke the outer wave ends at cx + 42, which balances the speaker's left edge at cx -
        // 44.
        const double r = 20 + i * 16;
        strokePath(cr, [&](cairo_t* c) { cairo_new_sub_path(c); cairo_arc(c, cx + 2, cy, r, -0.8, 0.8); },
                   palette::white, 8);
    }
}

void iconSoundOff(cairo_t* cr, double cx, double cy) {
    speaker(cr, cx - 10, cy);
    strokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx + 10, cy - 16); cairo_line_to(c, cx + 40, cy + 16);
        cairo_move_to(c, cx + 40, cy - 16); cairo_line_to(c, cx + 10, cy + 16);
    }, palette::white, 9);
}

void iconHouse(cairo_t* cr, double cx, double cy) {
    auto roof = [&](cairo_t* c) {
        cairo_move_to(c, cx - 46, cy - 2);
        cairo_line_to(c, cx, cy - 42);
        cairo_line_to(c, cx + 46, cy - 2);
    };
    strokePath(cr, roof, palette::white, 11);
    fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, cx - 30, cy - 8, 60, 48, 6); }, palette::white);
    // The door ends at cy + 40, level with the bottom of the wall, and must be painted after it.
    fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, cx - 9, cy + 14, 18, 26, 4); }, darker(palette::indigo, 0.3));
}

void iconResume(cairo_t* cr, double cx, double cy) { iconPlay(cr, cx + 6, cy, 84, palette::white); }

void iconRestart(cairo_t* cr, double cx, double cy) {
    // The arc sweeps 1.8 pi, or 324 degrees, and leaves a gap of 36 degrees at the top.
    strokePath(cr, [&](cairo_t* c) { cairo_new_sub_path(c); cairo_arc(c, cx, cy, 34, -M_PI * 0.35, M_PI * 1.45); },
               palette::white, 11);
    // The same angle and radius as the start of the arc above, so the head sits on that end, at
    // about cx + 15 and cy - 30. Change either in both places.
    const double a = -M_PI * 0.35;
    const double hx = cx + 34 * std::cos(a), hy = cy + 34 * std::sin(a);
    fillPath(cr, [&](cairo_t* c) {
        cairo_move_to(c, hx + 22, hy - 6);
        cairo_line_to(c, hx - 6, hy - 22);
        cairo_line_to(c, hx - 4, hy + 12);
        cairo_close_path(c);
    }, palette::white);
}

// The face scales with the width, but the icons are drawn in fixed pixels, so a much smaller key
// would be overfilled. The icon function runs twice, first for the shadow and then for the visible
// sign.
void drawRoundKey(cairo_t* cr, int w, int h, Rgba face, IconFn icon) {
    ButtonLook look{face, 0, 14, 7};
    pressableCircle(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 10, look);
    const double faceCy = h / 2.0 - 2 - look.lip / 2;
    // The icon's shadow first, so it sits on the face.
    cairo_save(cr);
    // The icons set their own colours, so the shadow can't be had by choosing black beforehand.
    // The icon is drawn 3 px lower into a group, and only the group's alpha serves as the mask for
    // a quarter-strength black.
    cairo_push_group(cr);
    icon(cr, w / 2.0, faceCy + 3);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_mask(cr, shape);
    // cairo_pop_group hands the pattern to the caller, who has to release it.
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
    icon(cr, w / 2.0, faceCy);
}

} // namespace

void addMenuPictures(DrawerMap& out) {
    for (const Language& l : kLanguages)
        out[localisedPicture(l, "main_classic_title.png", "main_classic_title.png")] = [&l](cairo_t* cr, int w, int h) { drawTitle(cr, w, h, l); };
    out["main_next_arrow.png"] = drawNextArrow;
    out["help.png"] = drawHelpKey;
    struct Key { const char* name; Rgba face; IconFn icon; };
    // iconBag, iconPodium and iconHouse paint their details in a darker orange, cyan and indigo,
    // the colours of the faces given here; a new face colour needs the icon changed too. The
    // sound-off key is the sound-on violet mixed with grey.
    const Key keys[] = {
        {"main_store.png", palette::orange, iconBag},
        {"main_center.png", palette::cyan, iconPodium},
        {"buttonSound_open.png", palette::violet, iconSoundOn},
        {"buttonSound_close.png", mix(palette::violet, rgb(120, 120, 140), 0.6), iconSoundOff},
        {"main_game.png", palette::indigo, iconHouse},
        {"pause_paused.png", darker(palette::green, 0.25), iconResume},
        {"pause_restart.png", palette::pink, iconRestart},
    };
    for (const Key& k : keys) {
        // Face and icon are copied for the stored function, because the keys array no longer
        // exists when it is called.
        const Rgba face = k.face;
        const IconFn icon = k.icon;
        out[k.name] = [face, icon](cairo_t* cr, int w, int h) { drawRoundKey(cr, w, h, face, icon); };
    }
}

} // namespace assetgen
