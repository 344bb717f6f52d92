/*
 * Checks what sprites and progress timers really draw, by running one frame with a renderer that
 * records its batches and examining the recorded triangles. Positions in a batch have y running
 * down from the top of a screen 1334 high, while nodes measure y upwards, so the tests convert
 * with 1334 - y. The recording renderer is put in place before the scene runs, and the batches are
 * read after the frame. Colours are checked by reading the texture at the recorded coordinates,
 * areas by adding up triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

class SpriteTest : public EngineFixture {
protected:
    // The texel a texture coordinate falls in, nudged towards `towards` so that a corner
    // coordinate reads the pixel inside the picture.
    static Color4B texel(const Texture2D& t, float u, float v, float towardsU, float towardsV) {
        const float w = static_cast<float>(t.getPixelsWide()), h = static_cast<float>(t.getPixelsHigh());
        // A corner coordinate lies on the border between pixels, so half a pixel is added towards
        // the opposite corner. For u = 4/8 on an 8 wide atlas with the opposite corner at 7/8, 4
        // becomes 4.5 and reads column 4; from the other side 7 becomes 6.5 and reads column 6.
        const float x = u * w + (towardsU > u ? 0.5f : -0.5f), y = v * h + (towardsV > v ? 0.5f : -0.5f);
        const unsigned char* p = t.image().pixelAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Adds up the triangles, three indices at a time, each as half the absolute cross product of
    // two sides. The absolute value makes the winding irrelevant. Overlapping triangles count
    // twice, so the sum also shows a picture drawn partly over itself.
    static double area(const NullRenderer::Batch& b) {
        double a = 0;
        for (std::size_t k = 0; k < b.indices.size(); k += 3) {
            const Vec2 &p = b.vertices[b.indices[k]].pos, &q = b.vertices[b.indices[k + 1]].pos,
                       &r = b.vertices[b.indices[k + 2]].pos;
            a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2.0;
        }
        return a;
    }
};

// A 2 × 3 picture whose four corner pixels differ, stored turned 90° clockwise at (4, 1) of
// an 8 × 8 atlas and trimmed out of a 6 × 5 original, offset 1 to the right.
TEST_F(SpriteTest, ARotatedTrimmedFrameShowsUprightAtItsOriginalSize) {
    const Color4B topLeft(255, 0, 0, 255), topRight(0, 255, 0, 255), bottomLeft(0, 0, 255, 255),
        bottomRight(255, 255, 0, 255), other(50, 50, 50, 255);
    auto picture = [&](int c, int r) {  // column 0..1, row 0..2 from the top
        if (r == 0) return c == 0 ? topLeft : topRight;
        if (r == 2) return c == 0 ? bottomLeft : bottomRight;
        return other;
    };
    // Turned clockwise, picture pixel (c, r) lands at atlas column 4 + (2 - r), row 1 + c.
    Image atlas = makeImage(8, 8, [&](int x, int y) {
        // The inverse of the mapping above: atlas pixel (4, 1) gives r = 2, c = 0, the bottom-left
        // of the picture, and (6, 2) gives r = 0, c = 1, the top-right.
        const int r = 2 - (x - 4), c = y - 1;
        if (x >= 4 && x < 7 && y >= 1 && y < 3) return picture(c, r);
        return Color4B(0, 0, 0, 0);
    });
    RefPtr<Texture2D> texture(Texture2D::createWithImage(atlas));
    // The rectangle is given with the upright size, 2 x 3, while the region it covers in the atlas
    // is 3 wide and 2 high.
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::create(texture.get(), Rect(4, 1, 2, 3), true, Vec2(1, 0), Size(6, 5)), "turned.png");

    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is that of the untrimmed original, so trimming does not change layout or
    // anchoring.
    EXPECT_EQ(sprite->getContentSize(), Size(6, 5));
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    runFrames(1);
    ASSERT_EQ(renderer.batches().size(), 1u);
    const auto& v = renderer.batches()[0].vertices;
    ASSERT_EQ(v.size(), 4u);  // lower-left, lower-right, upper-right, upper-left
    // Trimmed: the picture sits at x = (6 - 2) / 2 + 1 = 3, y = (5 - 3) / 2 = 1 of the content.
    EXPECT_FLOAT_EQ(v[0].pos.x, 103);
    EXPECT_FLOAT_EQ(v[0].pos.y, 1334 - 101);
    EXPECT_FLOAT_EQ(v[2].pos.x, 105);
    EXPECT_FLOAT_EQ(v[2].pos.y, 1334 - 104);
    const Color4B expected[4] = {bottomLeft, bottomRight, topRight, topLeft};
    for (int i = 0; i < 4; ++i) {
        // Two places on in the corner order is the diagonally opposite corner, which tells texel
        // which way is inwards.
        const Vertex& opposite = v[(i + 2) % 4];
        EXPECT_EQ(texel(*texture, v[i].u, v[i].v, opposite.u, opposite.v), expected[i]) << "corner " << i;
    }
}

TEST_F(SpriteTest, AMissingFileOrFrameGivesNoSpriteAndAWarning) {
    LogCapture log;
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_GE(log.lines().size(), 2u);
    // A sprite asked to show a missing frame keeps its picture.
    RefPtr<Texture2D> texture(Texture2D::createWithImage(makeImage(4, 4, [](int, int) { return Color4B::WHITE; })));
    Sprite* sprite = Sprite::createWithTexture(texture.get(), Rect(0, 0, 2, 3));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->setSpriteFrame("no_such_frame.png"));
    EXPECT_EQ(sprite->getTexture(), texture.get());
    // The size comes from the 2 x 3 rectangle the sprite was made with, not from the 4 x 4
    // texture.
    EXPECT_EQ(sprite->getContentSize(), Size(2, 3));
}

// One setting of a progress timer and the shape it should leave visible. The area alone would
// accept the right amount in the wrong place, so each case also names a spot inside the shape and
// one outside it.
struct ProgressCase {
    const char* name;
    ProgressTimer::Type type;
    float percent;
    bool reverse;
    Vec2 midpoint, rate;
    double area;        // of a 100 × 100 picture
    Rect mustCover;     // a small area in content space that must be covered
    Rect mustNotCover;  // and one that must not
};

class ProgressCases : public SpriteTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressCases, ShowsThePartOfThePictureItShould) {
    const ProgressCase& c = GetParam();
    RefPtr<Texture2D> texture(Texture2D::createWithImage(makeImage(100, 100, [](int, int) { return Color4B::WHITE; })));
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture.get()));
    ASSERT_NE(timer, nullptr);
    timer->setType(c.type);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percent);
    // With the lower-left corner as anchor and no position set, the content's origin is the
    // screen's, so content coordinates need only the vertical flip below.
    timer->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    scene->addChild(timer);
    runFrames(1);
    ASSERT_EQ(renderer.batches().size(), 1u);
    const NullRenderer::Batch& b = renderer.batches()[0];
    // Half a unit of tolerance out of 10000 leaves room for float rounding in the cut edges.
    EXPECT_NEAR(area(b), c.area, 0.5);
    // Point tests in content space (pixel rows run down from 1334).
    auto covered = [&](const Vec2& p) {
        const Vec2 q(p.x, 1334 - p.y);
        for (std::size_t k = 0; k < b.indices.size(); k += 3) {
            const Vec2 &a = b.vertices[b.indices[k]].pos, &d = b.vertices[b.indices[k + 1]].pos,
                       &e = b.vertices[b.indices[k + 2]].pos;
            // For each side, the sign tells which side of it the point is on. The point is inside
            // when all three agree; either sign will do, as the winding is not fixed, and a point
            // exactly on an edge counts as covered.
            const float s1 = (d.x - a.x) * (q.y - a.y) - (d.y - a.y) * (q.x - a.x);
            const float s2 = (e.x - d.x) * (q.y - d.y) - (e.y - d.y) * (q.x - d.x);
            const float s3 = (a.x - e.x) * (q.y - e.y) - (a.y - e.y) * (q.x - e.x);
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
        }
        return false;
    };
    // Only the middle of each rectangle is tested: Rect(70, 70, 1, 1) stands for the point (70.5,
    // 70.5).
    EXPECT_TRUE(covered(Vec2(c.mustCover.getMidX(), c.mustCover.getMidY())));
    EXPECT_FALSE(covered(Vec2(c.mustNotCover.getMidX(), c.mustNotCover.getMidY())));
}

// At 12.5 percent the cut runs at 45 degrees from the centre to the upper-right corner, leaving a
// triangle of 50 * 50 / 2 = 1250. 334 percent must draw the same as 100, so its uncovered point
// lies outside the picture. For bars, the midpoint is where growth starts and the rate picks the
// axis: 40 percent from the left fills x from 0 to 40, and 50 percent from the middle fills y from
// 25 to 75 over the full width.
INSTANTIATE_TEST_SUITE_P(
    ProgressTimer, ProgressCases,
    ::testing::Values(
        // Clockwise from 12 o'clock: a quarter is the upper-right quarter.
        ProgressCase{"radialQuarter", ProgressTimer::Type::RADIAL, 25, false, {0.5f, 0.5f}, {1, 1}, 2500,
                     Rect(70, 70, 1, 1), Rect(30, 70, 1, 1)},
        ProgressCase{"radialThreeQuarters", ProgressTimer::Type::RADIAL, 75, false, {0.5f, 0.5f}, {1, 1}, 7500,
                     Rect(30, 30, 1, 1), Rect(30, 70, 1, 1)},
        ProgressCase{"radialReverse", ProgressTimer::Type::RADIAL, 25, true, {0.5f, 0.5f}, {1, 1}, 2500,
                     Rect(30, 70, 1, 1), Rect(70, 70, 1, 1)},
        ProgressCase{"radialEighth", ProgressTimer::Type::RADIAL, 12.5f, false, {0.5f, 0.5f}, {1, 1}, 1250,
                     Rect(55, 90, 1, 1), Rect(90, 55, 1, 1)},
        ProgressCase{"radialOverFull", ProgressTimer::Type::RADIAL, 334, false, {0.5f, 0.5f}, {1, 1}, 10000,
                     Rect(10, 90, 1, 1), Rect(200, 200, 1, 1)},
        ProgressCase{"barFromTheLeft", ProgressTimer::Type::BAR, 40, false, {0, 0.5f}, {1, 0}, 4000,
                     Rect(30, 90, 1, 1), Rect(50, 50, 1, 1)},
        ProgressCase{"barFromTheMiddleUp", ProgressTimer::Type::BAR, 50, false, {0.5f, 0.5f}, {0, 1}, 5000,
                     Rect(10, 50, 1, 1), Rect(50, 80, 1, 1)}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

} // namespace
