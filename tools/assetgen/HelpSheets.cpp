// The how-to-play sheets (drag the slicer, the cut grows, keep the ball off it, cut away half)
// and the rate panels, each in English and Chinese.
#include <cmath>

#include "tools/assetgen/Drawers.h"
#include "tools/assetgen/Illustrations.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PictureWords.h"

namespace assetgen {

namespace {

// The corner slicer waits outside the board, at its lower left. The arrow is painted last so that
// it lies over the board, and its negative bend bows it up and to the left.
void stepDrag(cairo_t* cr, double cx, double cy) {
    miniBoard(cr, cx + 45, cy - 18, 150, palette::yellow, false);
    miniSlicer(cr, cx - 62, cy + 48, 40, true, palette::cyan);
    miniArrow(cr, cx - 70, cy + 10, cx + 30, cy - 40, -40, palette::white, 6);
}

// The arrows run 20 px beside the arms of the cut, one above the left arm and one to the right of
// the lower arm, so they show where it grows without covering it. If the corner at (cx + 20, cy -
// 10) moves, they have to move with it.
void stepGrow(cairo_t* cr, double cx, double cy) {
    miniBoard(cr, cx, cy, 170, palette::cyan, false);
    miniGrowingCut(cr, cx + 20, cy - 10, 70, 60);
    miniArrow(cr, cx - 10, cy - 30, cx - 60, cy - 30, 0, palette::yellow, 5);
    miniArrow(cr, cx + 40, cy + 10, cx + 40, cy + 60, 0, palette::yellow, 5);
}

void stepAvoid(cairo_t* cr, double cx, double cy) {
    miniBoard(cr, cx, cy, 170, palette::pink, false);
    miniGrowingCut(cr, cx + 30, cy - 20, 90, 80);
    // A faint ball touching the cut, crossed out: that costs a life. The real ball keeps clear.
    fillPath(cr, [&](cairo_t* c) { circlePath(c, cx - 20, cy - 37, 16); }, rgb(255, 255, 255, 0.45));
    // The cross reaches 16 px from the faint ball's centre on both axes, the same as its radius.
    // The ball's lowest point is cy - 21 and the cut's left arm runs along cy - 20, so the two
    // meet.
    strokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - 36, cy - 53); cairo_line_to(c, cx - 4, cy - 21);
        cairo_move_to(c, cx - 4, cy - 53); cairo_line_to(c, cx - 36, cy - 21);
    }, palette::red, 7);
    miniBall(cr, cx - 40, cy + 45, 16, palette::white);
    miniArrow(cr, cx - 30, cy + 22, cx - 62, cy - 2, 10, rgb(255, 255, 255, 0.8), 4);
}

void stepHalf(cairo_t* cr, double cx, double cy) {
    const double side = 170, l = cx - side / 2, t = cy - side / 2;
    fillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, l, t, side, side); }, rgb(255, 255, 255, 0.14));
    auto kept = [&](cairo_t* c) { cairo_rectangle(c, l, t, side / 2, side); };
    fillPath(cr, kept, palette::green);
    strokePath(cr, kept, palette::white, 3);
    strokePath(cr, [&](cairo_t* c) { cairo_rectangle(c, l + side / 2, t, side / 2, side); }, rgb(255, 255, 255, 0.5), 3);
    TextLook t50;
    t50.size = 30;
    t50.shadow = true;
    // A quarter of the side to the right of cx is the middle of the removed half: 170 / 4 = 42.5
    // px. The label therefore stands on the part cut away, not on the green.
    drawTextCentred(cr, "50%", cx + side / 4, cy, t50);
}

// The sheet is laid out on a 750 x 1334 page and drawn at the picture's own size (the
// background's, so it stays sharp on a 1080 x 1920 phone).
constexpr double kPageW = 750, kPageH = 1334;
// Each step's card and the room its words keep from the card's right border: 8 % of the card.
constexpr double kCardLeft = 28, kCardRight = kPageW - 28;
constexpr double kTextRoom = (kCardRight - kCardLeft) * 0.08;
constexpr double kTextWidth = 320, kTextCentre = kCardRight - kTextRoom - kTextWidth / 2;

void drawHelp(cairo_t* cr, int pixelsW, int pixelsH, const Language& language) {
    paintGround(cr, pixelsW, pixelsH);
    cairo_save(cr);
    cairo_scale(cr, pixelsW / kPageW, pixelsH / kPageH);
    const double w = kPageW;
    TextLook title;
    title.size = 68;
    title.maxWidth = w - 80;
    title.shadow = true;
    drawTextCentred(cr, words::helpTitle.in(language), w / 2.0, 118, title);
    for (int i = 0; i < 8; ++i)
        fillPath(cr, [&](cairo_t* c) { roundedRectPath(c, w * 0.22 + i * w * 0.07, 170, w * 0.07 - 8, 8, 4); },
                 palette::level[i]);

    // One text size for all four steps: the largest at which every step fits its panel.
    double stepSize = chineseLayout(language) ? 40 : 36;
    for (const Words* wds : {&words::helpStep1, &words::helpStep2, &words::helpStep3, &words::helpStep4}) {
        TextLook probe;
        probe.size = stepSize;
        double width = 0;
        measureText(cr, wds->in(language), probe, &width, nullptr);
        if (width > kTextWidth) stepSize *= kTextWidth / width;
    }
    using Step = void (*)(cairo_t*, double, double);
    const Step steps[4] = {stepDrag, stepGrow, stepAvoid, stepHalf};
    const Words* texts[4] = {&words::helpStep1, &words::helpStep2, &words::helpStep3, &words::helpStep4};
    const Rgba accents[4] = {palette::yellow, palette::cyan, palette::pink, palette::green};
    for (int i = 0; i < 4; ++i) {
        const double top = 215 + i * 250, panelH = 228;
        auto panel = [&](cairo_t* c) { roundedRectPath(c, kCardLeft, top, kCardRight - kCardLeft, panelH, 36); };
        softShadow(cr, panel, 8, 0, 6, rgb(0, 0, 0, 0.45));
        fillPath(cr, panel, withAlpha(palette::panel, 0.92));
        strokePath(cr, panel, withAlpha(accents[i], 0.7), 4);
        const double cy = top + panelH / 2;
        steps[i](cr, 200, cy);
        // The step's number in a disc of its colour.
        fillPath(cr, [&](cairo_t* c) { circlePath(c, 70, top + 38, 26); }, accents[i]);
        TextLook n;
        n.size = 34;
        n.color = palette::ink;
        drawTextCentred(cr, std::to_string(i + 1), 70, top + 38, n);
        TextLook t;
        t.size = stepSize;
        drawTextCentred(cr, texts[i]->in(language), kTextCentre, cy, t);
    }
    TextLook tap;
    tap.size = 40;
    tap.color = palette::yellow;
    tap.maxWidth = w - 80;
    tap.shadow = true;
    drawTextCentred(cr, words::helpTap.in(language), w / 2.0, 1250, tap);
    cairo_restore(cr);
}

void drawRatePanel(cairo_t* cr, int w, int h, const Language& language) {
    auto panel = [&](cairo_t* c) { roundedRectPath(c, 10, 10, w - 20, h - 20, 44); };
    softShadow(cr, panel, 8, 0, 6, rgb(0, 0, 0, 0.45));
    fillPathVertical(cr, panel, 10, palette::white, h - 10, palette::paper);
    // Room at the top right for the close key and at the bottom for the rate key.
    TextLook title;
    title.size = 46;
    title.color = palette::ink;
    title.maxWidth = w - 140;
    drawTextCentred(cr, words::rateTitle.in(language), w / 2.0, 128, title);
    for (int i = 0; i < 5; ++i) {
        const double x = w / 2.0 + (i - 2) * 92, y = 236;
        auto star = [&](cairo_t* c) { starPath(c, x, y, 40, 17, 5); };
        softShadow(cr, star, 4, 0, 3, rgb(0, 0, 0, 0.3));
        fillPathVertical(cr, star, y - 40, rgb(255, 226, 110), y + 40, palette::goldDeep);
        strokePath(cr, star, darker(palette::goldDeep, 0.2), 3);
    }
    TextLook line;
    line.size = 34;
    line.bold = false;
    line.color = palette::ink;
    line.maxWidth = w - 80;
    drawTextCentred(cr, words::rateLine.in(language), w / 2.0, 330, line);
}

} // namespace

void addHelpSheets(DrawerMap& out) {
    for (const Language& l : kLanguages) {
        out[localisedPicture(l, "English_bg_help.png", "bg_help.png")] = [&l](cairo_t* cr, int w, int h) { drawHelp(cr, w, h, l); };
        out[localisedPicture(l, "English_rateBg.png", "rateBg.png")] = [&l](cairo_t* cr, int w, int h) { drawRatePanel(cr, w, h, l); };
    }
}

} // namespace assetgen
