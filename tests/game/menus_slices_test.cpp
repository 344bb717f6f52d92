// The end screen's stack of slices: spacing, fill alphas and number opacities by level, where
// each slice sits, and the shapes a slice is painted with (one polygon for a rectangle, one
// band per step of an L or a staircase, together covering the outline exactly).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/Label.h"
#include "game/ui/MoreLayers.h"
#include "tests/support/MenusFixture.h"

namespace {

using Polygon = std::vector<eng::Vec2>;

float shoelace(const Polygon& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const eng::Vec2& u = p[i];
        const eng::Vec2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(std::fabs(a) / 2);
}

// The extremes a board outline gives (bottom, right, top, left), as the play field records
// them: an edge's midpoint where it lies on the box.
Polygon extremesOf(const Polygon& outline) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const eng::Vec2& p : outline) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    auto mid = [&](auto on) {
        eng::Vec2 sum;
        int n = 0;
        for (const eng::Vec2& p : outline)
            if (on(p)) sum = sum + p, ++n;
        return eng::Vec2(sum.x / n, sum.y / n);
    };
    return {mid([&](const eng::Vec2& p) { return p.y == minY; }), mid([&](const eng::Vec2& p) { return p.x == maxX; }),
            mid([&](const eng::Vec2& p) { return p.y == maxY; }), mid([&](const eng::Vec2& p) { return p.x == minX; })};
}

Polygon square() { return {{100, 400}, {650, 400}, {650, 950}, {100, 950}}; }

TEST(SliceTable, SpacingAlphaAndNumberOpacityByLevel) {
    EXPECT_FLOAT_EQ(MoreLayers::sliceStepFor(1), 0.045f);
    EXPECT_FLOAT_EQ(MoreLayers::sliceStepFor(9), 0.045f);
    EXPECT_FLOAT_EQ(MoreLayers::sliceStepFor(10), 0.0435f);
    EXPECT_FLOAT_EQ(MoreLayers::sliceStepFor(20), 0.02175f);

    struct AlphaCase {
        int level;
        float alpha;
    };
    const AlphaCase alphas[] = {{1, 0.5882353f}, {10, 0.5882353f}, {11, 0.5782353f},
                                {20, 0.4882353f}, {38, 0.3082353f}, {39, 0.3f}, {100, 0.3f}};
    for (const AlphaCase& c : alphas) EXPECT_NEAR(MoreLayers::sliceAlphaFor(c.level), c.alpha, 1e-6) << c.level;

    // The latest level's number is fully opaque, 15 less per earlier level, never below 100.
    EXPECT_FLOAT_EQ(MoreLayers::labelOpacityFor(20, 20), 255);
    EXPECT_FLOAT_EQ(MoreLayers::labelOpacityFor(19, 20), 240);
    EXPECT_FLOAT_EQ(MoreLayers::labelOpacityFor(10, 20), 105);
    EXPECT_FLOAT_EQ(MoreLayers::labelOpacityFor(9, 20), 100);
    EXPECT_FLOAT_EQ(MoreLayers::labelOpacityFor(1, 20), 100);

    EXPECT_EQ(MoreLayers::sliceColourFor(1, 0.5f), eng::Color4F(0.933f, 0.796f, 0.31f, 0.5f));
    EXPECT_EQ(MoreLayers::sliceColourFor(9, 0.5f), MoreLayers::sliceColourFor(1, 0.5f));
    EXPECT_EQ(MoreLayers::sliceColourFor(8, 1), eng::Color4F(0.31f, 0.933f, 0.329f, 1));
}

TEST(SliceSort, EqualHeightsKeepTheirOrder) {
    const Polygon sorted = MoreLayers::vecMaxToMin({{1, 5}, {2, 9}, {3, 5}, {4, 9}, {5, 1}});
    EXPECT_EQ(sorted, (Polygon{{2, 9}, {4, 9}, {1, 5}, {3, 5}, {5, 1}}));
}

class SlicesTest : public testing_support::MenusFixture {};

TEST_F(SlicesTest, TheLatestLevelSitsHighestAndEachEarlierOneAStepBelow) {
    const int n = 12;
    MoreLayers::PieceList outlines(n, square()), extremes(n, extremesOf(square()));
    MoreLayers* slices = MoreLayers::create(outlines, extremes);
    ASSERT_NE(slices, nullptr);
    ASSERT_EQ(slices->_sliceLayers.size(), 12u);
    const eng::Size W = director()->getVisibleSize();
    const float step = 0.435f / 12;
    for (int i = 1; i <= n; ++i) {
        eng::Layer* slice = slices->_sliceLayers[static_cast<std::size_t>(i - 1)];
        EXPECT_NEAR(slice->getPositionY(), W.height * (0.55f - static_cast<float>(n - i) * step), 1e-3);
        EXPECT_FLOAT_EQ(slice->getScaleX(), 0.38f);
        EXPECT_FLOAT_EQ(slice->getScaleY(), 0.28f);
        EXPECT_FLOAT_EQ(slice->getSkewX(), 45);
        EXPECT_FLOAT_EQ(slice->getSkewY(), -25);
        auto* number = find<eng::Label>(slice);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(i));
        EXPECT_EQ(number->getOpacity(), static_cast<uint8_t>(std::max(100, (i - n) * 15 + 255)));
    }
    // Later slices are drawn over earlier ones.
    const auto& drawn = slices->getChildrenInDrawOrder();
    EXPECT_EQ(drawn.front(), slices->_sliceLayers.front());
    EXPECT_EQ(drawn.back(), slices->_sliceLayers.back());
}

TEST_F(SlicesTest, ARectangleIsOnePolygonAndAnOutlineOfStepsIsPaintedBandByBand) {
    useScreen(750, 1000);  // a visible origin well above the design's
    const eng::Vec2 O = director()->getVisibleOrigin();
    const Polygon ell = {{100, 400}, {650, 400}, {650, 700}, {400, 700}, {400, 950}, {100, 950}};
    const Polygon stairs = {{100, 400}, {650, 400}, {650, 600}, {500, 600}, {500, 800},
                            {300, 800}, {300, 950}, {100, 950}};
    // The play field records outlines in screen points; the slices draw them from the origin.
    auto onScreen = [&](Polygon p) {
        for (eng::Vec2& v : p) v = v + O;
        return p;
    };
    MoreLayers::PieceList outlines = {onScreen(square()), onScreen(ell), onScreen(stairs)};
    MoreLayers::PieceList extremes = {extremesOf(outlines[0]), extremesOf(outlines[1]), extremesOf(outlines[2])};
    MoreLayers* slices = MoreLayers::create(outlines, extremes);
    ASSERT_NE(slices, nullptr);
    ASSERT_EQ(slices->_sliceShapes.size(), 3u);

    EXPECT_EQ(slices->_sliceShapes[0], MoreLayers::PieceList{square()});
    const std::size_t bands[] = {1, 2, 3};
    const Polygon levels[] = {square(), ell, stairs};
    for (std::size_t k = 0; k < 3; ++k) {
        const MoreLayers::PieceList& drawn = slices->_sliceShapes[k];
        ASSERT_EQ(drawn.size(), bands[k]) << "slice " << k + 1;
        float area = 0;
        for (const Polygon& band : drawn) area += shoelace(band);
        EXPECT_NEAR(area, shoelace(levels[k]), 0.5f) << "the bands of slice " << k + 1 << " cover its outline";
    }
}

TEST_F(SlicesTest, AGameWithoutLevelsDrawsNoSlice) {
    MoreLayers* slices = MoreLayers::create({}, {});
    ASSERT_NE(slices, nullptr);
    EXPECT_TRUE(slices->_sliceLayers.empty());
}

} // namespace
