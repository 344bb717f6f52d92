// Every frame and file of the generator's table is where the game will look for it, at the size
// the table promises, and every frame lies inside its atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/Plist.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "tests/assets/AssetDir.h"
#include "tools/assetgen/AssetTable.h"

using namespace asset_tests;
using assetgen::AssetRow;
using assetgen::Where;

namespace {

// One atlas as the plist and the image describe it, read without the engine's frame cache. When
// the plist is missing or does not parse, the size stays 0 and the map empty.
struct AtlasFrames {
    int width = 0, height = 0;   // the atlas image's size
    std::map<std::string, eng::Rect> frames;
};

// Reads one atlas through the plist parser the engine uses, plus its image's real size.
AtlasFrames readAtlas(std::string_view atlas) {
    AtlasFrames out;
    const auto xml = readAsset(std::string(atlas) + ".plist");
    // Problems are reported with ADD_FAILURE and EXPECT, not ASSERT: a fatal assertion returns
    // without a value, which a function that returns AtlasFrames cannot do. The caller gets
    // whatever was read so far.
    if (!xml) {
        ADD_FAILURE() << atlas << ".plist is missing";
        return out;
    }
    std::string error;
    const auto root = eng::parsePlist(*xml, &error);
    if (!root) {
        ADD_FAILURE() << atlas << ".plist does not parse: " << error;
        return out;
    }
    const eng::PlistValue* meta = root->find("metadata");
    EXPECT_TRUE(meta && meta->find("format") && meta->find("format")->number == 2) << atlas;
    const eng::PlistValue* texture = meta ? meta->find("textureFileName") : nullptr;
    EXPECT_TRUE(texture && texture->text == std::string(atlas) + ".png") << atlas;
    eng::Image image;
    EXPECT_TRUE(image.initWithFile(assetPath(std::string(atlas) + ".png"))) << atlas << ".png";
    out.width = image.width();
    out.height = image.height();
    // A plist without a size entry passes; one that has it must agree with the real image.
    if (const auto size = meta ? meta->find("size") : nullptr) {
        const auto s = eng::parsePlistSize(size->text);
        EXPECT_TRUE(s && s->width == out.width && s->height == out.height) << atlas << " metadata size";
    }
    const eng::PlistValue* frames = root->find("frames");
    if (!frames || !frames->isDict()) {
        ADD_FAILURE() << atlas << ".plist has no frames";
        return out;
    }
    for (const auto& [name, f] : frames->dict) {
        const eng::PlistValue* rect = f.find("frame");
        const auto r = rect ? eng::parsePlistRect(rect->text) : std::nullopt;
        // An unreadable rectangle is reported and left out, so the remaining frames are still
        // collected. A table row of that name then fails as missing too.
        if (!r) {
            ADD_FAILURE() << name << " in " << atlas << " has no readable frame";
            continue;
        }
        out.frames[name] = *r;
    }
    return out;
}

// Holds both atlases for the whole suite: they are read once, before the first test, and the tests
// only look at them. They are separate from the engine's caches, which TearDown empties after each
// test without touching these two.
class AssetTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        image1 = new AtlasFrames(readAtlas(assetgen::kImage1Atlas));
        skins = new AtlasFrames(readAtlas(assetgen::kSkinsAtlas));
    }
    static void TearDownTestSuite() {
        delete image1;
        delete skins;
    }
    // No frame ever runs: the atlases the engine loaded, and what it handed to the release
    // pool, go after each test.
    void TearDown() override {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::AutoreleasePool::instance().drain();
    }
    // Anything but Image1 lands in skins, so a caller must sort out the Where::File rows first, as
    // the table test does.
    static const AtlasFrames& atlasOf(Where where) { return where == Where::Image1 ? *image1 : *skins; }
    static AtlasFrames* image1;
    static AtlasFrames* skins;
};
AtlasFrames* AssetTableTest::image1 = nullptr;
AtlasFrames* AssetTableTest::skins = nullptr;

} // namespace

TEST_F(AssetTableTest, EveryTableRowIsInItsAtlasOrIsAFileOfItsSize) {
    for (const AssetRow& row : assetgen::assetRows()) {
        const std::string name(row.name);
        if (row.where == Where::File) {
            eng::Image image;
            ASSERT_TRUE(image.initWithFile(assetPath(name))) << name << " is not a readable image";
            EXPECT_EQ(image.width(), row.width) << name;
            EXPECT_EQ(image.height(), row.height) << name;
            continue;
        }
        const auto& frames = atlasOf(row.where).frames;
        const auto it = frames.find(name);
        ASSERT_NE(it, frames.end()) << name << " is missing from its atlas";
        EXPECT_EQ(it->second.size.width, row.width) << name;
        EXPECT_EQ(it->second.size.height, row.height) << name;
    }
}

TEST_F(AssetTableTest, AtlasesHoldOnlyTableFramesAndStayWithinTheMaximumSize) {
    std::set<std::string> tableNames;
    for (const AssetRow& row : assetgen::assetRows()) tableNames.insert(std::string(row.name));
    for (const AtlasFrames* atlas : {image1, skins}) {
        EXPECT_GT(atlas->width, 0);
        EXPECT_LE(atlas->width, assetgen::kMaxAtlasSide);
        EXPECT_LE(atlas->height, assetgen::kMaxAtlasSide);
        for (const auto& [name, rect] : atlas->frames) EXPECT_TRUE(tableNames.count(name)) << name << " is not in the table";
    }
}

TEST_F(AssetTableTest, FrameRectanglesLieInsideTheirTexturesWithoutOverlapping) {
    for (const AtlasFrames* atlas : {image1, skins}) {
        // Copied from the map into a vector so that frames can be indexed. The inner loop starts
        // at i + 1, so each pair is compared once: 4 frames give 6 comparisons.
        std::vector<std::pair<std::string, eng::Rect>> placed(atlas->frames.begin(), atlas->frames.end());
        for (size_t i = 0; i < placed.size(); ++i) {
            const eng::Rect& r = placed[i].second;
            EXPECT_GE(r.origin.x, 0) << placed[i].first;
            EXPECT_GE(r.origin.y, 0) << placed[i].first;
            // A frame may end exactly on the texture's edge: x 900 with width 124 fits a texture
            // 1024 wide, x 901 does not.
            EXPECT_LE(r.origin.x + r.size.width, atlas->width) << placed[i].first;
            EXPECT_LE(r.origin.y + r.size.height, atlas->height) << placed[i].first;
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const eng::Rect& o = placed[j].second;
                // Two frames are apart when a gap or a shared edge separates them on at least one
                // axis. A frame at x 0 with width 100 and one at x 100 pass, as 100 <= 100; with
                // the second at x 99 they must be separated in y instead.
                const bool apart = r.origin.x + r.size.width <= o.origin.x || o.origin.x + o.size.width <= r.origin.x ||
                                   r.origin.y + r.size.height <= o.origin.y || o.origin.y + o.size.height <= r.origin.y;
                EXPECT_TRUE(apart) << placed[i].first << " overlaps " << placed[j].first;
            }
        }
    }
}

TEST_F(AssetTableTest, FixedSizesTheGameReliesOn) {
    // Returns a size, so it can only use EXPECT; an unreadable file is reported by name and the
    // comparison that follows still runs.
    auto fileSize = [](const std::string& name) {
        eng::Image image;
        EXPECT_TRUE(image.initWithFile(assetPath(name))) << name;
        return std::pair{image.width(), image.height()};
    };
    EXPECT_EQ(fileSize("bg_game.png"), (std::pair{1242, 2208}));
    const auto [stripW, stripH] = fileSize("game_progressStrip.png");
    // The strip has only a least size, so a larger picture passes, while the background and the
    // slicers must match exactly.
    EXPECT_GE(stripW, 508);
    EXPECT_GE(stripH, 96);
    // Four 180-point cells side by side: straight, straight with spin mark, corner, corner with spin mark.
    for (int i = 0; i < assetgen::kSlicerCount; ++i)
        EXPECT_EQ(fileSize("slicer_" + std::to_string(i) + ".png"), (std::pair{720, 180})) << i;
    // Asks only that the numbered frames exist, from 0 to the count less one. Their sizes are left
    // to the tests that walk the table.
    for (int i = 0; i < assetgen::kSkinCount; ++i)
        EXPECT_TRUE(skins->frames.count("skin_" + std::to_string(i) + ".png")) << i;
    for (int i = 0; i < assetgen::kSlicerCount; ++i)
        EXPECT_TRUE(skins->frames.count("slicers" + std::to_string(i) + ".png")) << i;
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(image1->frames.count("extralife_" + std::to_string(i) + ".png")) << i;
}

TEST_F(AssetTableTest, TheEngineLoadsBothAtlasesWithEveryFrameAtItsSize) {
    eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    cache.removeAll();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("image1.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("skins.plist"));
    for (const AssetRow& row : assetgen::assetRows()) {
        if (row.where == Where::File) continue;
        eng::SpriteFrame* frame = cache.getSpriteFrameByName(std::string(row.name));
        ASSERT_NE(frame, nullptr) << row.name;
        EXPECT_EQ(frame->getOriginalSize().width, row.width) << row.name;
        EXPECT_EQ(frame->getOriginalSize().height, row.height) << row.name;
    }
    cache.removeAll();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().setSearchPaths({});
}

// A plain TEST, because it needs neither atlas. It asks only for a readable image more than 1000
// pixels wide, so the sheet's layout can change freely.
TEST(AssetFiles, TheContactSheetIsWritten) {
    eng::Image sheet;
    ASSERT_TRUE(sheet.initWithFile(assetPath(assetgen::kContactSheet)));
    EXPECT_GT(sheet.width(), 1000);
}

// The screens that fill the whole screen are as sharp as the play ground behind every other
// screen, so none of them looks soft on a 1080 x 1920 phone.
TEST(AssetFiles, FullScreenPicturesHaveTheGroundsResolution) {
    int groundW = 0, groundH = 0;
    ASSERT_TRUE(eng::Image::readPngSize(assetPath("bg_game.png"), groundW, groundH));
    EXPECT_GE(groundH, 1920);
    for (const char* name : {"loading_bg.png", "English_bg_help.png", "zh_bg_help.png"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(eng::Image::readPngSize(assetPath(name), w, h)) << name;
        EXPECT_EQ(w, groundW) << name;
        EXPECT_EQ(h, groundH) << name;
    }
}

// The help sheet's words keep clear of their cards' borders: along every row that crosses a
// card, from the card's right border to the last white pixel of its words is at least 8 % of
// the card's width.
TEST(AssetFiles, TheHelpWordsKeepClearOfTheirCardsBorders) {
    auto luminance = [](const unsigned char* p) { return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255; };
    auto white = [](const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    auto coloured = [](const unsigned char* p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
    };
    for (const char* name : {"English_bg_help.png", "zh_bg_help.png"}) {
        eng::Image sheet;
        ASSERT_TRUE(sheet.initWithFile(assetPath(name))) << name;
        const int w = sheet.width(), edgeBand = w / 10;
        int rowsWithWords = 0;
        for (int y = 0; y < sheet.height(); y += 2) {
            // A card's borders are the first bright pixels in from either edge, near the edge, in
            // the card's colour (the title's white letters are not a border).
            int left = 0, right = w - 1;
            while (left < edgeBand && luminance(sheet.pixelAt(left, y)) < 0.15) ++left;
            while (right > w - edgeBand && luminance(sheet.pixelAt(right, y)) < 0.15) --right;
            if (left == edgeBand || right == w - edgeBand) continue;   // not a row across a card
            if (!coloured(sheet.pixelAt(left, y)) || !coloured(sheet.pixelAt(right, y))) continue;
            int x = right;
            while (x > left && !white(sheet.pixelAt(x, y))) --x;
            if (x <= left) continue;   // no words on this row
            ++rowsWithWords;
            EXPECT_GE(right - x, 0.08 * (right - left)) << name << ": words " << right - x << " px from the border, row " << y;
            if (right - x < 0.08 * (right - left)) break;
        }
        EXPECT_GT(rowsWithWords, 100) << name;
    }
}
