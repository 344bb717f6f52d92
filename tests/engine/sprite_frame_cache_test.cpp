/*
 * Checks how sprite frames are read from plist files into the shared cache, and what happens to
 * bad input. Each test builds a plist from small text helpers, writes it to a scratch folder,
 * loads it by a path relative to that folder and then looks frames up by name. The frames refer to
 * a 32 x 16 white sheet that set-up writes, which sets the bounds they must fit in. Both caches
 * are process-wide, so they are emptied before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

// Wraps frame entries and a metadata block in the outer plist. Either part is inserted as it is,
// so a test can pass an empty metadata block or entries that are malformed.
std::string plistWith(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" + frames +
           "</dict>\n" + metadata + "</dict></plist>\n";
}

// One frame entry in the format 2 layout, with rectangles and sizes as brace strings.
// sourceColorRect is the same for every frame, whatever its size, so the results the tests expect
// cannot come from it.
std::string frame2(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                   const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" + offset +
           "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" + sourceSize +
           "</string></dict>\n";
}

std::string meta(int format, const std::string& texture) {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict>\n";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteFrameCache::getInstance().removeAll();
        TextureCache::getInstance().removeAllTextures();
        // The scratch folder is the only search path, so "atlas/sheet.plist" can be found nowhere
        // else.
        FileUtils::getInstance().setSearchPaths({dir.path()});
        ASSERT_TRUE(writePng(dir.file("atlas/sheet.png"), makeImage(32, 16, [](int, int) { return Color4B::WHITE; })));
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeAll();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({});
    }
    ScratchDir dir{"frames"};
};

} // namespace

TEST_F(SpriteFrameCacheTest, ReadsPlainRotatedAndTrimmedFrames) {
    const std::string frames = frame2("plain.png", "{{0,0},{8,4}}", false, "{0,0}", "{8,4}") +
                               frame2("turned.png", "{{8,0},{6,4}}", true, "{0,0}", "{6,4}") +
                               frame2("trimmed.png", "{{16,0},{4,4}}", false, "{1,-2}", "{10,12}");
    ASSERT_TRUE(writeText(dir.file("atlas/sheet.plist"), plistWith(frames, meta(2, "sheet.png"))));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas/sheet.plist"));
    // The names come back sorted, not in file order: "turned.png" was written before
    // "trimmed.png".
    EXPECT_EQ(cache.frameNames(), (std::vector<std::string>{"plain.png", "trimmed.png", "turned.png"}));

    SpriteFrame* plain = cache.getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    // The metadata says only "sheet.png"; the texture is looked for beside the plist, which gives
    // the key "atlas/sheet.png".
    EXPECT_EQ(plain->getTexture(), TextureCache::getInstance().getTextureForKey("atlas/sheet.png"));
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 8, 4));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), Size(8, 4));

    SpriteFrame* turned = cache.getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the upright size, 6 x 4, although the pixels in the sheet take up 4 x 6.
    EXPECT_EQ(turned->getRect(), Rect(8, 0, 6, 4));
    // Stored turned clockwise in a 4 x 6 region at (8, 0): the upright picture's lower-left
    // corner is the region's top-left, its upper-left corner the region's top-right.
    QuadTexCoords tc = turned->texCoords();
    // The edges of the stored region as fractions of the 32 x 16 sheet: x from 8 to 8 + 4, y from
    // 0 to 6, with v running down from the top.
    const float l = 8 / 32.f, r = 12 / 32.f, t = 0, b = 6 / 16.f;
    // Corners go lower-left, lower-right, upper-right, upper-left. The lower-left one is (l, t),
    // the region's top-left, as described above.
    const float wantU[4] = {l, l, r, r}, wantV[4] = {t, b, b, t};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(tc.u[i], wantU[i]) << "corner " << i;
        EXPECT_FLOAT_EQ(tc.v[i], wantV[i]) << "corner " << i;
    }

    SpriteFrame* trimmed = cache.getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOriginalSize(), Size(10, 12));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
    // Centred in the original size, then moved by the offset (y up).
    EXPECT_EQ(trimmed->trimmedRectInContent(), Rect(4, 2, 4, 4));
}

// The same frame is written three ways: separate numbers in format 0, brace strings in format 2,
// and other key names in format 3. Each must give the same rectangle, offset and original size.
TEST_F(SpriteFrameCacheTest, EveryPlistFormatGivesTheSameFrame) {
    struct Case { const char* what; std::string entry; int format; };
    const std::vector<Case> cases = {
        {"format 0", "<key>f</key><dict><key>x</key><integer>8</integer><key>y</key><integer>2</integer>"
                     "<key>width</key><integer>6</integer><key>height</key><integer>4</integer>"
                     "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
                     "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>8</integer></dict>", 0},
        {"format 2", frame2("f", "{{8,2},{6,4}}", false, "{1,-1}", "{10,8}"), 2},
        {"format 3", "<key>f</key><dict><key>textureRect</key><string>{{8,2},{6,4}}</string>"
                     "<key>spriteOffset</key><string>{1,-1}</string><key>textureRotated</key><false/>"
                     "<key>spriteSourceSize</key><string>{10,8}</string><key>spriteSize</key><string>{6,4}</string>"
                     "<key>aliases</key><array/></dict>", 3},
    };
    for (const Case& c : cases) {
        // Without this, a frame left from the previous format could answer the lookup below.
        SpriteFrameCache::getInstance().removeAll();
        ASSERT_TRUE(writeText(dir.file("atlas/f.plist"), plistWith(c.entry, meta(c.format, "sheet.png"))));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/f.plist")) << c.what;
        SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName("f");
        ASSERT_NE(f, nullptr) << c.what;
        EXPECT_EQ(f->getRect(), Rect(8, 2, 6, 4)) << c.what;
        EXPECT_EQ(f->getOffset(), Vec2(1, -1)) << c.what;
        EXPECT_EQ(f->getOriginalSize(), Size(10, 8)) << c.what;
    }
}

TEST_F(SpriteFrameCacheTest, TextureDefaultsToThePlistNameAndPlistsCanBeGivenATexture) {
    ASSERT_TRUE(writeText(dir.file("atlas/sheet.plist"),
                          plistWith(frame2("a", "{{0,0},{2,2}}", false, "{0,0}", "{2,2}"), "")));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/sheet.plist"));
    // With no metadata the picture is taken from the plist's own name, sheet.plist to sheet.png; a
    // width of 32 shows it is that sheet.
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("a")->getTexture()->getPixelsWide(), 32);

    Texture2D* other = TextureCache::getInstance().addImage(
        makeImage(4, 4, [](int, int) { return Color4B::BLACK; }), "generated");
    // Loading the same plist again with a texture uses that one for its frames and overwrites the
    // entry "a". The 2 x 2 frame fits the 4 x 4 picture.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/sheet.plist", other));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("a")->getTexture(), other) << "frames are replaced";
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedAndTheRestLoad) {
    LogCapture log;
    // The sheet is 32 x 16. "outside" reaches x = 28 + 8 = 36, and "turned-outside" reaches y = 10
    // + 8 = 18, though upright it would end at 14. 1e39 is above the largest float, about 3.4e38,
    // while 1e6 fits a float and has to be refused by a limit on size.
    const std::string frames = frame2("good", "{{0,0},{8,4}}", false, "{0,0}", "{8,4}") +
                               frame2("outside", "{{28,0},{8,8}}", false, "{0,0}", "{8,8}") +
                               // Fits upright, but stored turned it needs 4 x 8 pixels from y = 10.
                               frame2("turned-outside", "{{0,10},{8,4}}", true, "{0,0}", "{8,4}") +
                               frame2("garbled", "{{oops}}", false, "{0,0}", "{8,4}") +
                               // Sizes and offsets no frame can have: beyond a float, or far
                               // beyond any image.
                               frame2("endless-source", "{{0,0},{8,4}}", false, "{0,0}", "{1e39,1e39}") +
                               frame2("far-source", "{{0,0},{8,4}}", false, "{0,0}", "{1e6,1e6}") +
                               frame2("far-offset", "{{0,0},{8,4}}", false, "{1e6,0}", "{8,4}") +
                               frame2("negative-source", "{{0,0},{8,4}}", false, "{0,0}", "{-8,4}") +
                               "<key>not-a-dict</key><string>x</string>\n";
    ASSERT_TRUE(writeText(dir.file("atlas/sheet.plist"), plistWith(frames, meta(2, "sheet.png"))));
    // One usable frame is enough for the load to count as a success.
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/sheet.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().frameNames(), (std::vector<std::string>{"good"}));
    // The quotes are part of the search: without them "outside" would also be found inside
    // "turned-outside", and a missing warning could go unnoticed.
    for (const char* name : {"outside", "turned-outside", "garbled", "not-a-dict", "endless-source", "far-source",
                             "far-offset", "negative-source"})
        EXPECT_TRUE(log.contains(std::string("\"") + name + "\"")) << name;
}

TEST_F(SpriteFrameCacheTest, MissingFilesAndFramesAreWarningsNotObjects) {
    ASSERT_TRUE(writeText(dir.file("nopng.plist"), plistWith(frame2("a", "{{0,0},{2,2}}", false, "{0,0}", "{2,2}"),
                                                              meta(2, "missing.png"))));
    ASSERT_TRUE(writeText(dir.file("notxml.plist"), "<plist><dict><key>frames</key>"));
    struct Case { const char* plist; const char* warning; };
    for (const Case& c : {Case{"absent.plist", "cannot find"}, Case{"nopng.plist", "missing.png"},
                          Case{"notxml.plist", "not a frame list"}}) {
        // A fresh capture for each case, so a warning from one file cannot pass for that of
        // another.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(c.plist)) << c.plist;
        EXPECT_TRUE(log.contains(c.warning)) << c.plist;
    }
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("nobody.png"), nullptr);
    EXPECT_TRUE(log.contains("nobody.png"));
    // nopng.plist does describe a frame "a", but with its texture missing the frame must not be
    // kept.
    EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("a"));
}
