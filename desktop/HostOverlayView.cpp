/*
 * Lays plain panels and lines of bitmap-font text over the visible area of the game, from a
 * HostOverlay asked of the host on each call. Drawing goes from the ad placeholders through the
 * video card to the leaderboard, so later panels are added over earlier ones. The card's words
 * come from one function that both the drawing and the text listing call, so the two agree. Here y
 * grows upwards.
 */
#include "desktop/HostOverlayView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "engine/core/Director.h"
#include "desktop/FlatRect.h"
#include "engine/render/Renderer.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Texture2D.h"
#include "game/data/GameTexts.h"

namespace slicefield {

namespace {

// One line of text, centred on cx, baseline-ish at y, at the given height in points.
void text(eng::Renderer& r, const std::string& s, float cx, float y, float height, eng::Color4B c) {
    eng::BitmapFont* font = eng::BitmapFont::getOrLoad("fonts/FONT_SansGB65.fnt");
    // Without a usable font nothing is drawn; a line height of zero would break the division
    // below.
    if (!font || font->lineHeight() <= 0) return;
    float scale = height / font->lineHeight();
    std::u32string cps = eng::utf8ToUtf32(s);
    // The width is summed in a first pass, because the pen can start half of it left of cx only
    // once it is known.
    float width = 0;
    for (char32_t cp : cps)
        if (const eng::Glyph* g = font->glyph(cp)) width += g->xAdvance * scale;
    float pen = cx - width / 2;
    float top = y + height;
    for (char32_t cp : cps) {
        const eng::Glyph* g = font->glyph(cp);
        if (!g) continue;
        eng::Texture2D* page = font->page(g->page);
        if (page && g->rect.size.width > 0) {
            // Glyph offsets are measured down from the top of the line, so they are subtracted: at
            // scale 0.5 an offset of 8 puts the glyph's top edge 4 below the line's top.
            float x0 = pen + g->xOffset * scale, y1 = top - g->yOffset * scale;
            float x1 = x0 + g->rect.size.width * scale, y0 = y1 - g->rect.size.height * scale;
            float tw = static_cast<float>(page->getPixelsWide()), th = static_cast<float>(page->getPixelsHigh());
            float u0 = g->rect.getMinX() / tw, u1 = g->rect.getMaxX() / tw;
            float v0 = g->rect.getMinY() / th, v1 = g->rect.getMaxY() / th;
            eng::Vertex q[4];
            // The larger v goes to the bottom edge because rows of the page count downwards;
            // swapped, the glyph would stand upside down.
            q[0] = {{x0, y0}, c, u0, v1};
            q[1] = {{x1, y0}, c, u1, v1};
            q[2] = {{x1, y1}, c, u1, v0};
            q[3] = {{x0, y1}, c, u0, v0};
            r.addQuad(page, eng::BlendMode::Alpha, q);
        }
        // The pen moves on even when no quad was added, which is how a space gets its width.
        pen += g->xAdvance * scale;
    }
}

} // namespace

std::vector<std::string> videoStandInLines(const HostOverlay& o) {
    char left[32];
    // Rounded up, so 4.2 seconds show as 5 and 0 appears only when the time is up. The text is the
    // printf format and must take exactly one int.
    std::snprintf(left, sizeof left, std::string(gameText(TextId::VideoSecondsLeft, o.language)).c_str(),
                  static_cast<int>(std::ceil(o.videoSecondsLeft)));
    return {std::string(gameText(TextId::VideoStandIn, o.language)),
            std::string(gameText(o.videoForLife ? TextId::VideoForLife : TextId::VideoForCoins, o.language)), left};
}

namespace {

// Where no host plays rewarded videos, a card says that it stands in for one, what the video
// would give and how long until it does, over a dimmed game.
void drawVideoStandIn(eng::Renderer& r, const HostOverlay& o, const eng::Vec2& org, const eng::Size& vis) {
    const float cx = org.x + vis.width / 2, cy = org.y + vis.height / 2;
    fillRect(r, org.x, org.y, vis.width, vis.height, {10, 10, 14, 225});
    const float cardW = vis.width * 0.84f, cardH = 420;
    fillRect(r, cx - cardW / 2, cy - cardH / 2, cardW, cardH, {38, 42, 56, 255});
    fillRect(r, cx - cardW / 2, cy + cardH / 2 - 12, cardW, 12, {86, 79, 238, 255});
    const std::vector<std::string> lines = videoStandInLines(o);
    text(r, lines[0], cx, cy + 95, 46, {255, 255, 255, 255});
    text(r, lines[1], cx, cy + 20, 36, {200, 204, 220, 255});

    const float total = o.videoSecondsTotal;
    // With 20 seconds in total and 5 left the bar is three quarters full. A total of zero gives a
    // full bar instead of a division by zero.
    const float done = total > 0 ? std::clamp(1.0f - o.videoSecondsLeft / total, 0.0f, 1.0f) : 1.0f;
    const float barW = cardW * 0.7f;
    fillRect(r, cx - barW / 2, cy - 45, barW, 16, {70, 70, 84, 255});
    fillRect(r, cx - barW / 2, cy - 45, barW * done, 16, {86, 79, 238, 255});
    text(r, lines[2], cx, cy - 140, 44, {255, 255, 255, 255});
}

} // namespace

std::vector<std::string> HostOverlayView::texts() const {
    const HostOverlay o = _host.overlay();
    std::vector<std::string> out = o.leaderboardLines;
    if (o.videoPlaying)
        for (std::string& line : videoStandInLines(o)) out.push_back(std::move(line));
    return out;
}

void HostOverlayView::draw(eng::Renderer& r) {
    HostOverlay o = _host.overlay();
    eng::Director* d = eng::Director::getInstance();
    eng::Vec2 org = d->getVisibleOrigin();
    eng::Size vis = d->getVisibleSize();
    float cx = org.x + vis.width / 2;

    if (o.banner) {
        float h = 100;
        float y = o.bannerAtTop ? org.y + vis.height - h : org.y;
        fillRect(r, org.x, y, vis.width, h, {40, 40, 48, 220});
        text(r, "banner", cx, y + 35, 30, {200, 200, 210, 255});
    }
    if (o.mediumRect) {
        fillRect(r, cx - 300, org.y + vis.height * 0.3f, 600, 500, {40, 40, 48, 230});
        text(r, "advert", cx, org.y + vis.height * 0.3f + 230, 40, {200, 200, 210, 255});
    }
    if (o.interstitial) {
        fillRect(r, org.x, org.y, vis.width, vis.height, {20, 20, 26, 235});
        text(r, "interstitial", cx, org.y + vis.height / 2, 48, {220, 220, 230, 255});
    }
    if (o.videoPlaying) drawVideoStandIn(r, o, org, vis);
    if (!o.leaderboardLines.empty()) {
        float lineH = 56;
        // One row more than there are lines leaves space at the bottom: three lines give 224, and
        // the last sits 56 above the lower end.
        float h = lineH * (o.leaderboardLines.size() + 1);
        float y = org.y + vis.height / 2 + h / 2;
        fillRect(r, cx - 300, y - h - 20, 600, h + 40, {20, 20, 30, 235});
        for (const auto& line : o.leaderboardLines) {
            y -= lineH;
            text(r, line, cx, y, 36, {255, 255, 255, 255});
        }
    }
}

} // namespace slicefield
