/*
 * Checks how submitted quads and triangles are merged into draw calls, and what ends a batch. The
 * tests submit geometry to a NullRenderer between beginFrame and endFrame, then read the frame's
 * counts. Where vertices, indices or textures matter, recording is switched on before the frame
 * and the stored batches are examined as well. Submissions go straight to the renderer except in
 * the last test, which visits a scene of sprites. The textures are held in RefPtrs that outlive
 * the frames, since the renderer is handed raw pointers.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using testing_support::makeImage;

namespace {

// Each call makes a separate texture, so two results with the same size and pixels still count as
// different when batches are formed.
RefPtr<Texture2D> solidTexture(int w, int h) {
    return RefPtr<Texture2D>(Texture2D::createWithImage(makeImage(w, h, [](int, int) { return Color4B::WHITE; })));
}

// The corners go round the square from (x, y), the order a quad's two triangles are built from. A
// null texture stands for flat colour.
void quadAt(Renderer& r, Texture2D* tex, BlendMode blend, float x, float y, float size = 10) {
    Vertex q[4];
    q[0].pos = {x, y};
    q[1].pos = {x + size, y};
    q[2].pos = {x + size, y + size};
    q[3].pos = {x, y + size};
    r.addQuad(tex, blend, q);
}

} // namespace

TEST(RenderBatching, ManySpritesOfOneAtlasDrawInOneCall) {
    NullRenderer r;
    auto atlas = solidTexture(64, 64);
    r.beginFrame();
    // Rows hold 50 quads, 12 points apart and 10 wide, so none overlap. At 4 vertices and 2
    // triangles each, 2000 quads give the 8000 and 4000 below.
    for (int i = 0; i < 2000; ++i) quadAt(r, atlas.get(), BlendMode::Alpha, float(i % 50) * 12, float(i / 50) * 12);
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r.lastFrameStats().triangles, 4000);
    EXPECT_EQ(r.lastFrameStats().vertices, 8000);
}

TEST(RenderBatching, ATextureOrBlendChangeStartsANewCall) {
    auto a = solidTexture(8, 8), b = solidTexture(8, 8);
    struct Step { Texture2D* tex; BlendMode blend; };
    struct Case { const char* what; std::vector<Step> steps; int calls; };
    const std::vector<Case> cases = {
        {"same texture, same blend", {{a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}}, 1},
        {"texture switch", {{a.get(), BlendMode::Alpha}, {b.get(), BlendMode::Alpha}}, 2},
        {"switch and back is three runs", {{a.get(), BlendMode::Alpha}, {b.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}}, 3},
        {"blend switch", {{a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Additive}}, 2},
        {"flat colour after texture", {{a.get(), BlendMode::Alpha}, {nullptr, BlendMode::Alpha}, {nullptr, BlendMode::Alpha}}, 2},
    };
    for (const Case& c : cases) {
        NullRenderer r;
        r.setRecording(true);
        r.beginFrame();
        // All the quads lie on the same spot, so drawing them out of order to save a call would
        // change the picture.
        for (const Step& s : c.steps) quadAt(r, s.tex, s.blend, 0, 0);
        r.endFrame();
        EXPECT_EQ(r.lastFrameStats().drawCalls, c.calls) << c.what;
        // This has to stop the test on a mismatch, because back() below is undefined on an empty
        // list.
        ASSERT_EQ(static_cast<int>(r.batches().size()), c.calls) << c.what;
        // Draw order is kept: the last batch holds the last submission's texture.
        EXPECT_EQ(r.batches().back().texture, c.steps.back().tex) << c.what;
    }
}

TEST(RenderBatching, IndicesOfEachSubmissionPointIntoItsOwnVertices) {
    NullRenderer r;
    r.setRecording(true);
    auto a = solidTexture(8, 8);
    r.beginFrame();
    quadAt(r, a.get(), BlendMode::Alpha, 0, 0);
    quadAt(r, a.get(), BlendMode::Alpha, 100, 100);
    r.endFrame();
    ASSERT_EQ(r.batches().size(), 1u);
    const auto& idx = r.batches()[0].indices;
    ASSERT_EQ(idx.size(), 12u);
    // The second quad's indices 0, 1, 2, 0, 2, 3 are shifted by the 4 vertices already in the
    // batch.
    EXPECT_EQ(std::vector<int>(idx.begin() + 6, idx.end()), (std::vector<int>{4, 5, 6, 4, 6, 7}));
}

TEST(RenderBatching, ViewportMapsDesignPointsToPixelsWithYDown) {
    NullRenderer r;
    r.setRecording(true);
    // A 375 x 667 target seeing design points from (0, 0.5) at half scale.
    r.setViewport(Vec2(0, 0.5f), 0.5f, 375, 667);
    r.beginFrame();
    Vertex tri[3];
    tri[0].pos = {0, 0.5f};    // bottom-left of the visible area
    tri[1].pos = {750, 0.5f};  // bottom-right
    tri[2].pos = {0, 1334.5f}; // top-left
    r.addTriangles(nullptr, BlendMode::Alpha, tri, 3, nullptr, 0);
    r.endFrame();
    ASSERT_EQ(r.batches().size(), 1u);
    // Recorded positions are already in pixels. The top-left point has y = 667 - (1334.5 - 0.5) ×
    // 0.5 = 0, and the bottom edge at 0.5 lands on 667.
    const auto& v = r.batches()[0].vertices;
    EXPECT_FLOAT_EQ(v[0].pos.x, 0);
    EXPECT_FLOAT_EQ(v[0].pos.y, 667);
    EXPECT_FLOAT_EQ(v[1].pos.x, 375);
    EXPECT_FLOAT_EQ(v[1].pos.y, 667);
    EXPECT_FLOAT_EQ(v[2].pos.x, 0);
    EXPECT_FLOAT_EQ(v[2].pos.y, 0);
}

TEST(RenderBatching, AnIndexOutsideItsVerticesDropsOnlyThatSubmission) {
    testing_support::LogCapture log;
    NullRenderer r;
    r.setRecording(true);
    auto a = solidTexture(8, 8);
    r.beginFrame();
    quadAt(r, a.get(), BlendMode::Alpha, 0, 0);
    Vertex tri[3];
    // Three vertices allow indices 0 to 2, so 3 is the first value out of range.
    const uint16_t bad[3] = {0, 1, 3};
    r.addTriangles(a.get(), BlendMode::Alpha, tri, 3, bad, 3);
    quadAt(r, a.get(), BlendMode::Alpha, 20, 0);
    r.endFrame();
    EXPECT_TRUE(log.contains("outside"));
    ASSERT_EQ(r.batches().size(), 1u);
    // The quads before and after the bad submission still share one batch, 6 indices each, so
    // dropping it does not split the run.
    EXPECT_EQ(r.batches()[0].indices.size(), 12u);
    EXPECT_EQ(r.lastFrameStats().triangles, 4);
}

TEST(RenderBatching, ClippingEndsTheBatchSoOnlyTheClippedPartIsAffected) {
    NullRenderer r;
    auto a = solidTexture(8, 8);
    r.beginFrame();
    quadAt(r, a.get(), BlendMode::Alpha, 0, 0);
    // Texture and blend stay the same throughout, so only the push and the pop can cause the two
    // breaks that make three calls.
    r.pushClip(Rect(0, 0, 100, 100));
    quadAt(r, a.get(), BlendMode::Alpha, 10, 10);
    r.popClip();
    quadAt(r, a.get(), BlendMode::Alpha, 200, 200);
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 3);
}

TEST(RenderBatching, SpritesOfOneAtlasInASceneDrawInOneCallUntilAnotherTextureComesBetween) {
    auto atlas = solidTexture(64, 64);
    auto other = solidTexture(8, 8);
    RefPtr<SpriteFrame> a(SpriteFrame::create(atlas.get(), Rect(0, 0, 32, 32)));
    RefPtr<SpriteFrame> b(SpriteFrame::create(atlas.get(), Rect(32, 0, 32, 32), true));
    RefPtr<Scene> scene(Scene::create());
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(i % 2 ? a.get() : b.get());
        s->setPosition(float(i), float(i));
        s->setRotation(float(i));
        scene->addChild(s);
    }
    NullRenderer r;
    r.beginFrame();
    // The scene is visited directly, so no Director or window is needed.
    scene->visit(r, AffineTransform::IDENTITY, 255);
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r.lastFrameStats().triangles, 600);

    scene->addChild(Sprite::createWithTexture(other.get()), 0);         // drawn after the 300
    scene->addChild(Sprite::createWithSpriteFrame(a.get()), 0);         // then the atlas again
    r.beginFrame();
    scene->visit(r, AffineTransform::IDENTITY, 255);
    r.endFrame();
    // The counts start afresh with each frame: one call for the 300 sprites, one for the other
    // texture and one for the atlas again. The last sprite cannot join the first run without being
    // drawn too early.
    EXPECT_EQ(r.lastFrameStats().drawCalls, 3);
}
