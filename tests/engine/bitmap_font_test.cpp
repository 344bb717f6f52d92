/*
 * Writes small text-format fonts and PNG pages into a scratch folder, loads them through
 * BitmapFont and checks what is kept, what is refused and what is logged. Fonts and textures are
 * cached by the loader, failures included, so the fixture empties the caches around each test and
 * cases within a test use different file names. LogCapture objects are created just before the
 * load they observe. The last test covers the UTF-8 decoder on its own, without font files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/resources/BitmapFont.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

// Mixes good lines with awkward ones: 65 is padded with spaces, 86 ends in CR LF, 66 names page 7
// of a two-page font, and 67 lacks most of its numbers. Three of the five glyphs should survive,
// although the count line says 4.
const char* kSampleFont =
    "info face=\"Sample Sans Bold\" size=32 bold=1 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=40 base=31 scaleW=64 scaleH=32 pages=2 packed=0\n"
    "page id=0 file=\"sample_0.png\"\n"
    "page id=1 file=\"sample_1.png\"\n"
    "chars count=4\n"
    "char id=65   x=2    y=3    width=20   height=26   xoffset=1    yoffset=5    xadvance=22   page=0  chnl=15\n"
    "char id=86 x=24 y=3 width=21 height=26 xoffset=-1 yoffset=5 xadvance=21 page=0 chnl=15\r\n"
    "char id=22909 x=0 y=0 width=30 height=30 xoffset=2 yoffset=3 xadvance=34 page=1 chnl=15\n"
    "char id=66 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10 page=7 chnl=15\n"
    "char id=67 x=0 width=10 height=10\n"
    "kernings count=1\n"
    "kerning first=65  second=86  amount=-3\n";

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests reuse the same font and page names, so an entry left in either cache would hide
        // the files written below.
        BitmapFont::purgeCache();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({dir.path()});
        auto white = [](int, int) { return Color4B::WHITE; };
        // The pages differ in width, 64 against 32, so a test can tell whether they were loaded in
        // the right order.
        ASSERT_TRUE(writePng(dir.file("fonts/sample_0.png"), makeImage(64, 32, white)));
        ASSERT_TRUE(writePng(dir.file("fonts/sample_1.png"), makeImage(32, 32, white)));
        ASSERT_TRUE(writeText(dir.file("fonts/sample.fnt"), kSampleFont));
    }
    void TearDown() override {
        BitmapFont::purgeCache();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({});
    }
    ScratchDir dir{"font"};
};

} // namespace

TEST_F(BitmapFontTest, ReadsMetricsGlyphsPagesAndKerning) {
    LogCapture log;
    BitmapFont* font = BitmapFont::getOrLoad("fonts/sample.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(BitmapFont::getOrLoad("fonts/sample.fnt"), font) << "cached";
    EXPECT_FLOAT_EQ(font->lineHeight(), 40);
    EXPECT_FLOAT_EQ(font->base(), 31);
    ASSERT_EQ(font->pageCount(), 2);
    // Pages are found next to the .fnt, not at the top of the search path.
    EXPECT_EQ(font->page(0)->getPixelsWide(), 64);
    EXPECT_EQ(font->page(1)->getPixelsWide(), 32);
    // Valid pages are 0 and 1; an index past the end yields null.
    EXPECT_EQ(font->page(2), nullptr);

    const Glyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(2, 3, 20, 26));
    EXPECT_FLOAT_EQ(a->xOffset, 1);
    EXPECT_FLOAT_EQ(a->yOffset, 5);
    EXPECT_FLOAT_EQ(a->xAdvance, 22);
    const Glyph* v = font->glyph(U'V');  // its line ends in CR LF
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->xOffset, -1);
    EXPECT_EQ(v->page, 0);
    // U+597D is 22909 in decimal, the id on the sample's fourth char line, and the only glyph here
    // that lives on page 1.
    const Glyph* hao = font->glyph(U'\u597D');
    ASSERT_NE(hao, nullptr);
    EXPECT_EQ(hao->page, 1);
    EXPECT_FLOAT_EQ(font->kerning(U'A', U'V'), -3);
    // Kerning depends on the order of the pair: only A followed by V is listed, so the reverse
    // gives 0.
    EXPECT_FLOAT_EQ(font->kerning(U'V', U'A'), 0);

    // A glyph on a page the font lacks and one with missing numbers are skipped, not kept.
    EXPECT_FALSE(font->hasGlyph(U'B'));
    EXPECT_FALSE(font->hasGlyph(U'C'));
    EXPECT_EQ(font->glyphCount(), 3u);
    EXPECT_TRUE(log.contains("page 7"));
}

// Each case breaks the load at a different point: the font file is absent, its page image is
// absent, the content is binary, or the page id 3 lies outside a font that declares one page.
TEST_F(BitmapFontTest, UnreadableFontsGiveNoFontAndAWarning) {
    ASSERT_TRUE(writeText(dir.file("fonts/nopage.fnt"), "common lineHeight=10 base=8 pages=1\npage id=0 file=\"gone.png\"\n"));
    ASSERT_TRUE(writeText(dir.file("fonts/binary.fnt"), std::string("BMF\x03\x01\x02", 6)));
    ASSERT_TRUE(writeText(dir.file("fonts/badpage.fnt"), "common lineHeight=10 pages=1\npage id=3 file=\"sample_0.png\"\n"));
    struct Case { const char* file; const char* warning; };
    for (const Case& c : {Case{"fonts/absent.fnt", "cannot find"}, Case{"fonts/nopage.fnt", "gone.png"},
                          Case{"fonts/binary.fnt", "not a text-format"}, Case{"fonts/badpage.fnt", "bad page"}}) {
        // A fresh capture for every case, so a warning left by the previous font cannot satisfy
        // this check.
        LogCapture log;
        EXPECT_EQ(BitmapFont::getOrLoad(c.file), nullptr) << c.file;
        EXPECT_TRUE(log.contains(c.warning)) << c.file;
    }
}

// A font says how much larger than its layout size it was baked; a value that is not a sane
// whole number is warned about and read as 1, the font still loads.
TEST_F(BitmapFontTest, TheBakedScaleIsReadFromTheCommonLine) {
    struct Case { const char* scale; float expected; bool warned; };
    int n = 0;
    // A missing value means 1 and is no error, so it logs nothing. Zero, a fraction, a word and
    // 400 also give 1, but with a warning.
    for (const Case& c : {Case{nullptr, 1, false}, Case{"3", 3, false}, Case{"0", 1, true}, Case{"2.5", 1, true},
                          Case{"many", 1, true}, Case{"400", 1, true}}) {
        SCOPED_TRACE(c.scale ? c.scale : "none");
        // A new name for every case, because a font already loaded would be returned from the
        // cache with the earlier scale.
        const std::string file = "fonts/scaled" + std::to_string(n++) + ".fnt";
        std::string common = "common lineHeight=10 base=8 pages=1";
        if (c.scale) common += std::string(" bakedScale=") + c.scale;
        ASSERT_TRUE(writeText(dir.file(file), common + "\npage id=0 file=\"sample_0.png\"\n"));
        LogCapture log;
        BitmapFont* font = BitmapFont::getOrLoad(file);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(font->bakedScale(), c.expected);
        EXPECT_EQ(log.contains("bakedScale"), c.warned);
    }
}

// Numbers no real font has (a page claiming to be larger than any image, a glyph far off its
// page, an offset of a billion) are refused like a missing glyph; a font that fails is not
// read again for the next label.
TEST_F(BitmapFontTest, AbsurdNumbersAreRefusedAndAFailedFontIsNotReadAgain) {
    // Glyph 66 starts at x 60 and is 20 wide, so it would end at 80 on a page 64 pixels wide.
    // Glyph 67 has the huge offset, and the advance of 68 does not fit in 64 bits. Glyph 65 is
    // sound and shows that the others are dropped without losing the font.
    ASSERT_TRUE(writeText(dir.file("fonts/odd.fnt"),
                          "common lineHeight=40 base=31 pages=1\n"
                          "page id=0 file=\"sample_0.png\"\n"
                          "char id=65 x=2 y=3 width=20 height=26 xoffset=1 yoffset=5 xadvance=22 page=0\n"
                          "char id=66 x=60 y=0 width=20 height=20 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                          "char id=67 x=0 y=0 width=10 height=10 xoffset=1000000000 yoffset=0 xadvance=10 page=0\n"
                          "char id=68 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=99999999999999999999 page=0\n"));
    BitmapFont* odd = BitmapFont::getOrLoad("fonts/odd.fnt");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->hasGlyph(U'A'));
    for (char32_t refused : {U'B', U'C', U'D'}) EXPECT_FALSE(odd->hasGlyph(refused)) << static_cast<char>(refused);

    // An absurd line height spoils the whole font, not just one glyph, so here the result is null.
    ASSERT_TRUE(writeText(dir.file("fonts/tall.fnt"), "common lineHeight=1000000 base=8 pages=1\npage id=0 file=\"sample_0.png\"\n"));
    EXPECT_EQ(BitmapFont::getOrLoad("fonts/tall.fnt"), nullptr);

    ASSERT_TRUE(writeText(dir.file("fonts/gone.fnt"), "common lineHeight=10 base=8 pages=1\npage id=0 file=\"gone.png\"\n"));
    EXPECT_EQ(BitmapFont::getOrLoad("fonts/gone.fnt"), nullptr);
    // Starts after the first failed load, whose warning is expected. The three further requests
    // must stay silent, which shows that the failure itself was remembered.
    LogCapture again;
    for (int label = 0; label < 3; ++label) EXPECT_EQ(BitmapFont::getOrLoad("fonts/gone.fnt"), nullptr);
    EXPECT_TRUE(again.lines().empty());
}

// A relative asset folder finds the font and its pages (the page path is resolved once).
TEST_F(BitmapFontTest, ARelativeAssetFolderFindsTheFontAndItsPages) {
    namespace fs = std::filesystem;
    // Lies under the current working directory; the process id keeps test processes running at the
    // same time apart.
    const fs::path relative = "font-assets-" + std::to_string(::getpid());
    fs::remove_all(relative);
    fs::create_directories(relative);
    // Without the recursive option this copies the files directly inside the folder, which is
    // enough because the font and its pages sit side by side.
    fs::copy(fs::path(dir.path()) / "fonts", relative / "fonts");
    FileUtils::getInstance().setSearchPaths({relative.string()});
    BitmapFont* font = BitmapFont::getOrLoad("fonts/sample.fnt");
    // Not an assertion that ends the test, so the folder is still removed below when the load
    // fails.
    EXPECT_NE(font, nullptr);
    if (font) {
        EXPECT_EQ(font->pageCount(), 2);
    }
    fs::remove_all(relative);
}

// A malformed sequence becomes a single U+FFFD however many bytes it spans: the two bytes of the
// overlong slash and the four past the last code point each give one. A byte that merely
// interrupts a sequence is kept, so E5 followed by b gives the replacement and then b.
TEST(Utf8ToUtf32, DecodesAndReplacesWhatIsNotUtf8) {
    struct Case { const char* what; std::string in; std::u32string out; };
    // Some inputs are split into two literals because a hex escape takes in every hex digit after
    // it, and b would be read as part of the number.
    const std::vector<Case> cases = {
        {"ascii", "Lv 3", U"Lv 3"},
        {"chinese", "\xE5\xA5\xBD\xE5\x95\x8A", U"\u597D\u554A"},
        {"four bytes", "\xF0\x9F\x99\x82", U"\U0001F642"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"cut short at the end", "a\xE5\xA5", U"a\uFFFD"},
        {"cut short by ascii", "\xE5" "b", U"\uFFFDb"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past the last code point", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf32(c.in), c.out) << c.what;
}
