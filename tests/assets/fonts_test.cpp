// The two bitmap fonts load in the engine, hold every character the game shows, and their
// glyphs are white faces with a dark outline, so that labels can tint them and white text reads
// on any board.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/BitmapFont.h"
#include "engine/base/Ref.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/data/GameTexts.h"
#include "game/data/PlayModes.h"
#include "tools/assetgen/AssetTable.h"

namespace {

class AssetFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::BitmapFont::purgeCache();
        eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});
    }
    void TearDown() override {
        eng::BitmapFont::purgeCache();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().setSearchPaths({});
        // No frame ever ran: the pages handed to the release pool go now.
        eng::AutoreleasePool::instance().drain();
    }
    static eng::BitmapFont* load(std::string_view name) { return eng::BitmapFont::getOrLoad(std::string(name)); }
};

// Every glyph's rectangle is inside its page; its face is white (a label's colour tints it) and
// ringed by the dark outline (which stays dark under any tint); every other pixel lies between
// the two, the anti-aliased edge between face and outline.
void expectWhiteOutlinedGlyphsInsidePage(eng::BitmapFont* font, const std::u32string& chars, std::string_view fontName) {
    eng::Texture2D* page = font->page(0);
    ASSERT_NE(page, nullptr) << fontName;
    const eng::Image& img = page->image();
    const unsigned char* dark = assetgen::kGlyphOutline;
    for (char32_t c : chars) {
        const eng::Glyph* g = font->glyph(c);
        ASSERT_NE(g, nullptr) << fontName << " lacks U+" << std::hex << static_cast<unsigned>(c);
        const int x0 = static_cast<int>(g->rect.origin.x), y0 = static_cast<int>(g->rect.origin.y);
        const int w = static_cast<int>(g->rect.size.width), h = static_cast<int>(g->rect.size.height);
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + w <= img.width() && y0 + h <= img.height())
            << fontName << " U+" << std::hex << static_cast<unsigned>(c) << " leaves its page";
        int face = 0, outline = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const unsigned char* p = img.pixelAt(x, y);
                if (p[3] < 16) continue;   // too faint for its colour to be exact
                if (p[0] >= 250 && p[1] >= 250 && p[2] >= 250 && p[3] == 255) ++face;
                if (p[0] <= dark[0] + 4 && p[1] <= dark[1] + 4 && p[2] <= dark[2] + 4 && p[3] >= assetgen::kGlyphOutlineAlpha - 8) ++outline;
                const double t = (p[0] - dark[0]) / (255.0 - dark[0]);
                for (int k = 1; k < 3; ++k)
                    ASSERT_NEAR(p[k], dark[k] + t * (255 - dark[k]), 12)
                        << fontName << " U+" << std::hex << static_cast<unsigned>(c) << " has a pixel of another colour";
            }
        if (c != U' ') {
            EXPECT_GT(face, 0) << fontName << " U+" << std::hex << static_cast<unsigned>(c) << " has no white face";
            EXPECT_GT(outline, 0) << fontName << " U+" << std::hex << static_cast<unsigned>(c) << " has no outline";
        }
        EXPECT_GT(g->xAdvance, 0) << fontName;
    }
}

} // namespace

TEST_F(AssetFontsTest, TheTextFontHoldsEveryCharacterOfTheGamesTexts) {
    eng::BitmapFont* font = load(assetgen::kTextFont);
    ASSERT_NE(font, nullptr);
    for (const slicefield::GameText& text : slicefield::kGameTexts)
        for (std::string_view s : text.text)
            for (char32_t c : eng::utf8ToUtf32(std::string(s)))
                EXPECT_TRUE(font->hasGlyph(c)) << "\"" << s << "\" needs U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(AssetFontsTest, TheTextFontHoldsPrintableAsciiAsOutlinedWhiteGlyphs) {
    eng::BitmapFont* font = load(assetgen::kTextFont);
    ASSERT_NE(font, nullptr);
    std::u32string chars;
    for (char32_t c = 32; c <= 126; ++c) chars += c;
    for (const slicefield::GameText& text : slicefield::kGameTexts) chars += eng::utf8ToUtf32(std::string(text.text[languageColumn(*languageCoded("zh"))]));
    expectWhiteOutlinedGlyphsInsidePage(font, chars, assetgen::kTextFont);
    EXPECT_GT(font->lineHeight(), font->base());
}

TEST_F(AssetFontsTest, TheNumberFontHoldsDigitsAndTheSignsLabelsUse) {
    eng::BitmapFont* font = load(assetgen::kNumberFont);
    ASSERT_NE(font, nullptr);
    const std::u32string chars = eng::utf8ToUtf32(std::string(assetgen::kNumberFontChars));
    expectWhiteOutlinedGlyphsInsidePage(font, chars, assetgen::kNumberFont);
    EXPECT_EQ(font->glyphCount(), chars.size());
    // Tabular digits: a counting label does not wobble as its digits change.
    for (char32_t d = U'0'; d <= U'9'; ++d) EXPECT_EQ(font->glyph(d)->xAdvance, font->glyph(U'0')->xAdvance);
}

TEST(GameTextList, PickTheLanguageByTheStoredValue) {
    EXPECT_EQ(slicefield::gameText(slicefield::TextId::ShopTitle, 1), "SHOP");
    EXPECT_EQ(slicefield::gameText(slicefield::TextId::ShopTitle, 0), "商店");
    EXPECT_EQ(slicefield::gameText(findPlayMode(MODE_TRIO)->pauseName, 1), "Trio");
    EXPECT_EQ(slicefield::gameText(findPlayMode(MODE_TRIO)->cardName, 1), "TRIO");
}
