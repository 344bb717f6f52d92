/*
 * Checks polygon triangulation by itself and then the triangles that DrawNode sends to the
 * renderer. Both parts compare areas instead of exact triangles, so a different but valid way of
 * cutting a shape still passes. The first part runs one test over a table of outlines; the second
 * draws a frame into a recording renderer and adds up the triangles found in its batches. The
 * helpers below compute the expected values independently of the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Triangulate.h"
#include "engine/render/null/NullRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

// Shoelace formula: sums the cross products of neighbouring corners, wrapping from the last to the
// first, and halves the result. The 100 by 100 square gives 0 + 10000 + 10000 + 0, hence 10000.
// Taking the absolute value makes the winding irrelevant.
double polygonArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::abs(a) / 2;
}

double triangleArea(const Vec2& a, const Vec2& b, const Vec2& c) {
    return std::abs((static_cast<double>(b.x) - a.x) * (c.y - a.y) - (static_cast<double>(b.y) - a.y) * (c.x - a.x)) / 2;
}

// Even-odd test: counts the edges crossed by a horizontal ray to the right of the point.
// Horizontal edges and repeated points fail the first comparison, so the division never sees a
// zero height.
bool inside(const std::vector<Vec2>& poly, const Vec2& p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
};

class Triangulation : public ::testing::TestWithParam<PolygonCase> {};

// Covered exactly once: the triangles' areas add up to the polygon's and each lies inside it.
TEST_P(Triangulation, CoversThePolygonExactlyOnce) {
    const std::vector<Vec2>& p = GetParam().points;
    const std::vector<uint16_t> tri = triangulatePolygon(p.data(), static_cast<int>(p.size()));
    ASSERT_EQ(tri.size() % 3, 0u);
    double sum = 0;
    for (std::size_t k = 0; k < tri.size(); k += 3) {
        const Vec2 &a = p[tri[k]], &b = p[tri[k + 1]], &c = p[tri[k + 2]];
        const double area = triangleArea(a, b, c);
        // Points on a straight edge, such as (300, 700) in the stepped board, and repeated points
        // must not produce triangles without area.
        EXPECT_GT(area, 0) << "degenerate triangle " << k / 3;
        sum += area;
        // The centroid stands for the triangle. This check complements the sum, which alone could
        // not tell a triangle lying across a notch from a correct one of equal area.
        EXPECT_TRUE(inside(p, (a + b + c) / 3)) << "triangle " << k / 3 << " lies outside";
    }
    EXPECT_NEAR(sum, polygonArea(p), 1e-3);
}

// The last argument turns each case's name into part of the test name, so names may contain only
// letters, digits and underscores and must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    DrawNode, Triangulation,
    ::testing::Values(
        PolygonCase{"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        // A board after two corner cuts: axis-parallel, concave, with a point on a straight edge.
        PolygonCase{"steppedBoard",
                    {{50, 300}, {500, 300}, {500, 520}, {420, 520}, {420, 700}, {300, 700}, {200, 700}, {200, 610}, {50, 610}}},
        PolygonCase{"clockwiseU", {{0, 0}, {0, 100}, {30, 100}, {30, 30}, {70, 30}, {70, 100}, {100, 100}, {100, 0}}},
        PolygonCase{"repeatedPoints", {{0, 0}, {0, 0}, {80, 0}, {80, 40}, {40, 40}, {40, 80}, {0, 80}, {0, 0}}},
        PolygonCase{"comb", {{0, 0}, {90, 0}, {90, 50}, {80, 50}, {80, 10}, {60, 10}, {60, 50}, {50, 50}, {50, 10},
                             {30, 10}, {30, 50}, {20, 50}, {20, 10}, {10, 10}, {10, 50}, {0, 50}}}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return std::string(info.param.name); });

class DrawNodeTest : public testing_support::EngineFixture {};

TEST_F(DrawNodeTest, AConcaveBoardFillsItsAreaAndATransparentFillDrawsOnlyTheBorder) {
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    DrawNode* fill = DrawNode::create();
    DrawNode* outline = DrawNode::create();
    scene->addChild(fill);
    scene->addChild(outline);
    // An L shape of 300 by 150 plus 150 by 150, so 67500 in area, with one inward corner at (250,
    // 250).
    const std::vector<Vec2> board = {{100, 100}, {400, 100}, {400, 250}, {250, 250}, {250, 400}, {100, 400}};
    fill->drawPolygon(board, Color4F(1, 0, 0, 1), 0, Color4F(0, 0, 0, 0));
    // The 2 is a radius: the line reaches 2 to either side of the outline, which makes the band 4
    // wide.
    outline->drawPolygon(board, Color4F(0, 0, 0, 0), 2, Color4F::WHITE);
    runFrames(1);

    double fillArea = 0, borderArea = 0;
    int fillTriangles = 0;
    for (const NullRenderer::Batch& b : renderer.batches()) {
        for (std::size_t k = 0; k < b.indices.size(); k += 3) {
            const Vertex& a = b.vertices[b.indices[k]];
            const double area = triangleArea(a.pos, b.vertices[b.indices[k + 1]].pos, b.vertices[b.indices[k + 2]].pos);
            // Sorts triangles by the colour of their first vertex. Whatever is not the red fill
            // must be white, so a triangle from the transparent fill or the transparent border
            // would fail the check below.
            if (a.color == Color4B(255, 0, 0, 255)) {
                fillArea += area;
                ++fillTriangles;
            } else {
                EXPECT_EQ(a.color, Color4B::WHITE);
                borderArea += area;
            }
        }
    }
    // A simple polygon with n corners splits into n - 2 triangles.
    EXPECT_EQ(fillTriangles, 4);  // six corners
    EXPECT_NEAR(fillArea, polygonArea(board), 1e-2);
    // A band 4 wide along the 1200-point outline.
    EXPECT_NEAR(borderArea, 1200 * 4, 1e-1);

    fill->clear();
    EXPECT_TRUE(fill->isEmpty());
}

TEST_F(DrawNodeTest, SegmentsAndDotsCoverTheirShapes) {
    NullRenderer& renderer = useRecordingRenderer();
    Scene* scene = runScene();
    DrawNode* dot = DrawNode::create();
    scene->addChild(dot);
    dot->drawDot(Vec2(300, 300), 10, Color4F::WHITE);
    // 20 by 10 gives exactly 200. The dot of radius 10 adds about 314, so the total should be near
    // 514, with about 6.3 allowed for the dot's straight sides.
    dot->drawSolidRect(Vec2(0, 0), Vec2(20, 10), Color4F::WHITE);
    runFrames(1);
    double area = 0;
    for (const NullRenderer::Batch& b : renderer.batches())
        for (std::size_t k = 0; k < b.indices.size(); k += 3)
            area += triangleArea(b.vertices[b.indices[k]].pos, b.vertices[b.indices[k + 1]].pos,
                                 b.vertices[b.indices[k + 2]].pos);
    // A dot is a many-sided polygon: within 2 % of the circle; the rectangle exactly.
    EXPECT_NEAR(area, 200 + 3.14159 * 100, 0.02 * 314);
}

} // namespace
