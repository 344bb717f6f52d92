// The software renderer's flat batches: opaque rectangles filled as rectangles, whatever a
// later opaque rectangle covers left undrawn, and the same pixels as SDL's triangles give.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sdl/FlatRects.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

// An upright rectangle as two triangles, in the corner order a polygon's triangulation gives.
void addRect(std::vector<Vertex>& v, std::vector<int>& idx, PixelBox b, Color4B c) {
    const int base = static_cast<int>(v.size());
    const float x[4] = {float(b.x0), float(b.x1), float(b.x1), float(b.x0)}, y[4] = {float(b.y1), float(b.y1), float(b.y0), float(b.y0)};
    for (int i = 0; i < 4; ++i) v.push_back(Vertex{{x[i], y[i]}, c, 0, 0});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

long area(const std::vector<PixelBox>& boxes) {
    long a = 0;
    for (const PixelBox& b : boxes) a += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
    return a;
}

const Color4B kBackdrop(255, 255, 255, 76), kFill(230, 120, 60, 255);

} // namespace

TEST(FlatRects, SubtractingLeavesTheBoxMinusTheCover) {
    struct Case {
        PixelBox box, cover;
        long left;
    };
    for (const Case& c : {Case{{0, 0, 10, 10}, {20, 20, 30, 30}, 100}, Case{{0, 0, 10, 10}, {0, 0, 10, 10}, 0},
                          Case{{0, 0, 10, 10}, {2, 3, 5, 7}, 88}, Case{{0, 0, 10, 10}, {5, -5, 15, 15}, 50}}) {
        std::vector<PixelBox> out;
        subtractBox(c.box, c.cover, out);
        EXPECT_EQ(area(out), c.left);
        for (const PixelBox& p : out) {
            EXPECT_FALSE(p.empty());
            const bool overlaps = p.x0 < c.cover.x1 && c.cover.x0 < p.x1 && p.y0 < c.cover.y1 && c.cover.y0 < p.y1;
            EXPECT_FALSE(overlaps);
        }
    }
}

TEST(FlatRects, AnOpaqueRectangleIsFilledAndWhatItCoversIsNotDrawn) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    addRect(v, idx, {10, 10, 110, 110}, kBackdrop);  // the board at the level's start
    addRect(v, idx, {10, 10, 60, 110}, kFill);       // what is left of it
    addRect(v, idx, {0, 0, 5, 5}, kBackdrop);        // nothing covers this one
    FlatPlan plan;
    planFlatBatch(v, idx, BlendMode::Alpha, plan);
    ASSERT_EQ(plan.fills.size(), 1u);
    EXPECT_EQ(area(plan.fills[0].boxes), 50 * 100);
    // The backdrop is drawn only right of the fill, as triangles; the small one whole.
    long triangles = 0;
    for (const FlatPlan::Step& s : plan.steps)
        if (!s.fill) triangles += static_cast<long>(s.count / 3);
    EXPECT_EQ(triangles, 4);
}

TEST(FlatRects, ShapesThatAreNotOpaqueRectanglesPassAsTheyCame) {
    std::vector<Vertex> v = {{{0, 0}, kFill, 0, 0}, {{40, 0}, kFill, 0, 0}, {{20, 30}, kFill, 0, 0}};
    std::vector<int> idx = {0, 1, 2};
    addRect(v, idx, {0, 0, 50, 50}, kFill);
    FlatPlan plan;
    planFlatBatch(v, idx, BlendMode::Additive, plan);  // added light never replaces the target
    EXPECT_TRUE(plan.fills.empty());
    EXPECT_EQ(plan.indices, idx);
}

// The board's three layers (backdrop, fill, and a translucent piece over both) on the software
// target, planned and as SDL's plain triangles: the same pixels.
TEST(FlatRects, PlannedBatchesDrawTheSamePixelsAsSdlsTriangles) {
    Image shots[2];
    for (int planned = 0; planned < 2; ++planned) {
        auto r = SdlOffscreenRenderer::create(160, 120);
        ASSERT_NE(r, nullptr);
        r->setFlatRectangles(planned == 1);
        r->beginFrame(kClear);
        std::vector<Vertex> v;
        std::vector<int> idx;
        addRect(v, idx, {10, 10, 150, 110}, kBackdrop);
        addRect(v, idx, {10, 30, 90, 110}, kFill);
        addRect(v, idx, {40, 5, 120, 50}, Color4B(20, 200, 90, 128));
        std::vector<uint16_t> idx16(idx.begin(), idx.end());
        // Design points are target pixels here (y up), so flip the rows.
        for (Vertex& p : v) p.pos.y = 120 - p.pos.y;
        r->addTriangles(nullptr, BlendMode::Alpha, v.data(), v.size(), idx16.data(), idx16.size());
        r->endFrame();
        shots[planned] = r->readPixels();
    }
    ASSERT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0].data(), shots[1].data());
}
