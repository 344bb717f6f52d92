#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

// Line height 24. "A": 10 wide, 1 in, advance 12, kerned by -2 before another "A".
// Space: advance 6. "中": 20 wide, advance 22.
const char* kFixtureFont =
    "info face=\"Fixture\" size=20\n"
    "common lineHeight=24 base=18 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"fixture.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=10 height=16 xoffset=1 yoffset=4 xadvance=12 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
    "char id=20013 x=12 y=0 width=20 height=20 xoffset=0 yoffset=2 xadvance=22 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=65 amount=-2\n";

// The same font baked at twice the size: every figure doubled, and the common line says so.
const char* kFontBakedAt2 =
    "info face=\"Fixture\" size=40\n"
    "common lineHeight=48 base=36 scaleW=128 scaleH=64 pages=1 bakedScale=2\n"
    "page id=0 file=\"fixture2.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=20 height=32 xoffset=2 yoffset=8 xadvance=24 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0\n"
    "char id=20013 x=24 y=0 width=40 height=40 xoffset=0 yoffset=4 xadvance=44 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=65 amount=-4\n";

class LabelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(writePng(dir.file("fixture.png"), makeImage(64, 32, [](int, int) { return Color4B::WHITE; })));
        ASSERT_TRUE(writeText(dir.file("fixture.fnt"), kFixtureFont));
        ASSERT_TRUE(writePng(dir.file("fixture2.png"), makeImage(128, 64, [](int, int) { return Color4B::WHITE; })));
        ASSERT_TRUE(writeText(dir.file("fixture2.fnt"), kFontBakedAt2));
        FileUtils::getInstance().setSearchPaths({dir.path()});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        FileUtils::getInstance().setSearchPaths({});
    }
    ScratchDir dir{"label"};
};

struct SizeCase {
    const char* text;
    float maxLineWidth;
    float width;
    int lines;
};

TEST_F(LabelTest, TheContentSizeComesFromTheGlyphs) {
    const SizeCase cases[] = {
        {"A", 0, 12, 1},              // the advance is wider than the picture (1 + 10)
        {"AA", 0, 22, 1},             // 12 - 2 + 12
        {"A?A", 0, 22, 1},            // a character the font lacks is left out
        {"A\n\xE4\xB8\xAD" "A", 0, 34, 2},  // "中" then "A" at 22 + 1, advance to 34
        {"A A A", 30, 30, 2},         // "A A" fits in 30; the last word wraps
        {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 50, 44, 2},  // no spaces: broken between characters
        {"", 0, 0, 0},
    };
    LogCapture log;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithBMFont("fixture.fnt", c.text, TextHAlignment::LEFT, c.maxLineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, 24.0f * static_cast<float>(c.lines));
        EXPECT_EQ(label->getLineCount(), c.lines);
    }
    EXPECT_TRUE(log.contains("U+003F"));
}

// A font baked at twice the size lays text out exactly as the plain one, wrapping included,
// and draws it from its larger glyph pictures.
TEST_F(LabelTest, AFontBakedLargerKeepsTheSizesOfTheText) {
    for (const char* text : {"A", "AA", "A\n\xE4\xB8\xAD" "A", "A A A"}) {
        SCOPED_TRACE(text);
        Label* plain = Label::createWithBMFont("fixture.fnt", text, TextHAlignment::CENTER, 30);
        Label* baked = Label::createWithBMFont("fixture2.fnt", text, TextHAlignment::CENTER, 30);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(baked, nullptr);
        EXPECT_EQ(baked->getContentSize(), plain->getContentSize());
        EXPECT_EQ(baked->getLineCount(), plain->getLineCount());
    }
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    Label* label = Label::createWithBMFont("fixture2.fnt", "AA");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 200);
    scene->addChild(label);
    runFrames(1);
    const auto& v = renderer.batches().at(0).vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].pos.x, 101);   // as with the plain font
    EXPECT_FLOAT_EQ(v[0].pos.y, 1334 - 204);
    EXPECT_FLOAT_EQ(v[4].pos.x, 111);
    EXPECT_FLOAT_EQ(v[1].u - v[0].u, 20.0f / 128);   // the whole 20-pixel picture of the glyph
}

TEST_F(LabelTest, SetStringRelaysOutAndColourTintsTheGlyphs) {
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    Label* label = Label::createWithBMFont("fixture.fnt", "A");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setString("AA");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 22);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 200);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    scene->addChild(label);
    runFrames(1);
    ASSERT_EQ(renderer.batches().size(), 1u);  // both glyphs from one page: one draw call
    const auto& v = renderer.batches()[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    for (const Vertex& vertex : v) EXPECT_EQ(vertex.color, Color4B(255, 0, 0, 128));
    // The first glyph's lower-left corner: x = 100 + 1; its top is 4 below the line top
    // (200 + 24), so its bottom is at 224 - 4 - 16 = 204, which is pixel row 1334 - 204.
    EXPECT_FLOAT_EQ(v[0].pos.x, 101);
    EXPECT_FLOAT_EQ(v[0].pos.y, 1334 - 204);
    // The second glyph starts 10 further (advance 12, kerning -2).
    EXPECT_FLOAT_EQ(v[4].pos.x, 111);
}

TEST_F(LabelTest, LinesAlignWithinTheWidestLine) {
    Label* label = Label::createWithBMFont("fixture.fnt", "AAA\nA", TextHAlignment::RIGHT);
    ASSERT_NE(label, nullptr);
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scene->addChild(label);
    runFrames(1);
    const auto& v = renderer.batches().at(0).vertices;
    ASSERT_EQ(v.size(), 16u);
    // Widest line 32 (12 + 10 + 10); the short line (12) is pushed 20 to the right.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 32);
    EXPECT_FLOAT_EQ(v[12].pos.x, 21);
}

TEST_F(LabelTest, AMissingFontGivesNoLabel) {
    LogCapture log;
    EXPECT_EQ(Label::createWithBMFont("fonts/none.fnt", "A"), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

} // namespace
