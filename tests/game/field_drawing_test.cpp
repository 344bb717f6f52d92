// The board on screen: a cut taking effect when the outline is redrawn, the dot grid of a drop
// (and the unused dots of earlier drops going), the burst into the strip, the end-of-game
// dissolve, the zoom layer, and a real screenshot of a board after a few cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Director.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/field/GameScene.h"
#include "game/field/LevelPalette.h"
#include "tests/support/PlayFieldFixture.h"

using eng::Vec2;
using testing_support::BarePlayField;

namespace {

class Drawing : public testing_support::PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        field = startScene<BarePlayField>();
        ASSERT_NE(field, nullptr);
    }
    void useBoard(const std::vector<Vec2>& corners) {
        field->_outline.clear();
        for (const Vec2& c : corners) field->_outline.emplace_back(c);
        field->_newOutline.clear();
        field->settingEdgeCenter();
    }
    // The dot sprites in the scene: "game_ball.png" at scale 0.2.
    int dotsInScene() const {
        int n = 0;
        for (eng::Node* c : field->getChildren())
            if (c->getLocalZOrder() == 2 && std::fabs(c->getScale() - 0.2f) < 1e-6f) ++n;
        return n;
    }
    // Cuts the board as the end of a cut does: the cut, then the redraw that adopts it.
    void cut(const Vec2& p, int kind, int side) {
        field->_cutSide = side;
        field->addWorldPoint(p, kind);
        field->initClipLayer();
    }
    BarePlayField* field = nullptr;
};

TEST_F(Drawing, ACutTakesEffectWhenTheOutlineIsRedrawn) {
    const VertexList before = field->_outline;
    field->_cutSide = SIDE_OUTSIDE;
    field->addWorldPoint(field->_boardCorners[0] + Vec2(100, 100), KIND_LOWER_LEFT);
    EXPECT_EQ(field->_outline, before);
    field->drawEdges(field->_outlineNode);
    EXPECT_EQ(field->_outline.size(), 6u);
    EXPECT_TRUE(field->_newOutline.empty());
    EXPECT_FALSE(field->_outlineNode->isEmpty());

    // With nothing pending the outline is drawn again unchanged.
    const VertexList adopted = field->_outline;
    field->drawEdges(field->_outlineNode);
    EXPECT_EQ(field->_outline, adopted);
}

TEST_F(Drawing, AFourCornerBoardOf620PointsGets144DotsAndOne49WideNone) {
    useBoard({{50, 300}, {670, 300}, {670, 920}, {50, 920}});
    field->createDots();
    EXPECT_EQ(field->_dots.size(), 144u);
    EXPECT_EQ(dotsInScene(), 144);
    for (const auto& dot : field->_dots) EXPECT_FALSE(dot->isVisible());
    EXPECT_EQ(field->_dots[0]->getPosition(), Vec2(75, 895));

    useBoard({{50, 300}, {99, 300}, {99, 920}, {50, 920}});
    field->createDots();
    EXPECT_TRUE(field->_dots.empty());
}

TEST_F(Drawing, ANewGridRemovesTheUnusedDotsOfEarlierDrops) {
    useBoard({{50, 300}, {670, 300}, {670, 920}, {50, 920}});
    field->createDots();  // a drop whose cut was lost
    field->createDots();
    field->createDots();
    EXPECT_EQ(dotsInScene(), 144);
}

TEST_F(Drawing, AfterACutTheDotsOfTheRemovedPieceBurstIntoTheStrip) {
    useBoard({{50, 300}, {670, 300}, {670, 920}, {50, 920}});
    field->createDots();
    cut({50 + 310, 300 + 620 * 0.75f}, KIND_HORIZONTAL, SIDE_INSIDE);  // the top quarter goes
    field->_progressStrip->setProWidth(0.25f);
    field->dotActions();
    // 12 columns by 3 rows lie above the cut.
    ASSERT_EQ(field->_dots.size(), 36u);
    EXPECT_EQ(field->_dotSequences.size(), 36u);
    EXPECT_EQ(field->_savedOutline, field->_outline);
    for (const auto& dot : field->_dots) {
        EXPECT_TRUE(dot->isVisible());
        EXPECT_GT(dot->getPositionY(), 300 + 620 * 0.75f);
    }
    EXPECT_EQ(dotsInScene(), 36);
    const Vec2 head = field->_progressStrip->getPosition() + Vec2(field->_progressStrip->getProWidth(), 0);
    runSeconds(0.9f);
    EXPECT_EQ(dotsInScene(), 0);
    // Each flew to the head of the strip's fill before it went.
    for (const auto& dot : field->_dots) EXPECT_NEAR(dot->getPosition().distance(head), 0, 1e-3);
}

TEST_F(Drawing, TheEndOfAGameBurstsTheDotsOfOddIndexAndDropsTheOthers) {
    useBoard({{50, 300}, {300, 300}, {300, 400}, {50, 400}});  // 5 × 2 = 10 dots
    field->endDotActions();
    EXPECT_TRUE(field->_fillNode->isEmpty());
    EXPECT_TRUE(field->_outlineNode->isEmpty());
    ASSERT_EQ(field->_dots.size(), 5u);
    EXPECT_EQ(field->_dotSequences.size(), 5u);
    EXPECT_EQ(dotsInScene(), 5);
    // The dots of index 1, 3, 5, 7 and 9: the second, fourth... of the first row and so on.
    for (const auto& dot : field->_dots) EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(field->_dots[0]->getPosition(), Vec2(125, 375));
    runSeconds(1.1f);
    EXPECT_EQ(dotsInScene(), 0);
}

TEST_F(Drawing, TheZoomLayerCarriesTheOutlineBackIntoTheScene) {
    field->initDrawLayer();
    ASSERT_TRUE(field->_zoomLayer);
    eng::Layer* zoom = field->_zoomLayer.get();
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_EQ(zoom->getParent(), field);
    ASSERT_NE(field->_zoomFillNode, nullptr);
    EXPECT_EQ(field->_zoomFillNode->getParent(), zoom);

    useBoard({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    zoom->setScale(2);  // about the screen's centre
    field->layerToWorldPoint();
    const Vec2 centre(375, 667);
    EXPECT_NEAR(field->_outline[0]._point.distance(centre + (Vec2(10, 10) - centre) * 2), 0, 1e-2);

    // Once the layer is gone nothing converts any more.
    field->removeZoomLayer();
    const VertexList now = field->_outline;
    field->layerToWorldPoint();
    EXPECT_EQ(field->_outline, now);
}

// ---- a screenshot ---------------------------------------------------------------------------

// The colour of pixel (x, y) in design points (y up).
eng::Color3B pixel(const eng::Image& shot, float x, float y) {
    const unsigned char* p = shot.pixelAt(static_cast<int>(x), shot.height() - 1 - static_cast<int>(y));
    return eng::Color3B(p[0], p[1], p[2]);
}

::testing::AssertionResult near(eng::Color3B got, eng::Color3B want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") not near ("
                                         << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

TEST_F(Drawing, AScreenshotShowsTheFillInsideTheOutlineAndTheBackdropWhereCutsRemovedIt) {
    auto renderer = eng::SdlOffscreenRenderer::create(750, 1334);
    ASSERT_NE(renderer, nullptr);
    director()->setRenderer(renderer.get());

    const Vec2 c0 = field->_boardCorners[0], c2 = field->_boardCorners[2];
    const float side = c2.x - c0.x;
    // Three cuts: the lower-left corner, a slice off the top, the right-hand strip.
    cut(c0 + Vec2(side * 0.3f, side * 0.3f), KIND_LOWER_LEFT, SIDE_OUTSIDE);
    cut(c0 + Vec2(side * 0.5f, side * 0.8f), KIND_HORIZONTAL, SIDE_INSIDE);
    cut(c0 + Vec2(side * 0.85f, side * 0.5f), KIND_VERTICAL, SIDE_OUTSIDE);
    ASSERT_EQ(field->_outline.size(), 6u);

    // The ground alone, then the board over it.
    for (eng::DrawNode* n : {field->_backdropNode, field->_fillNode, field->_outlineNode}) n->setVisible(false);
    runFrames(1);
    const eng::Image ground = renderer->readPixels();
    for (eng::DrawNode* n : {field->_backdropNode, field->_fillNode, field->_outlineNode}) n->setVisible(true);
    runFrames(1);
    const eng::Image shot = renderer->readPixels();
    director()->setRenderer(nullptr);

    const eng::Color3B level = levelPaletteEntry(0).bytes;
    auto at = [&](float fx, float fy) { return c0 + Vec2(side * fx, side * fy); };
    // Inside the outline: the level colour.
    for (Vec2 p : {at(0.5f, 0.5f), at(0.1f, 0.5f), at(0.6f, 0.1f), at(0.8f, 0.75f)}) {
        EXPECT_TRUE(near(pixel(shot, p.x, p.y), level, 3)) << "inside at " << p.x << ", " << p.y;
    }
    // Where the cuts took the board away: the level's starting square in white at 30% over
    // the ground.
    for (Vec2 p : {at(0.1f, 0.1f), at(0.5f, 0.9f), at(0.95f, 0.5f)}) {
        const eng::Color3B g = pixel(ground, p.x, p.y);
        const auto veil = [](uint8_t c) { return static_cast<uint8_t>(std::lround(c * 0.7 + 255 * 0.3)); };
        EXPECT_TRUE(near(pixel(shot, p.x, p.y), eng::Color3B(veil(g.r), veil(g.g), veil(g.b)), 4))
            << "cut away at " << p.x << ", " << p.y;
    }
    // Beyond the square the ground is untouched.
    for (Vec2 p : {at(-0.05f, 0.5f), at(0.5f, 1.05f)}) {
        EXPECT_TRUE(near(pixel(shot, p.x, p.y), pixel(ground, p.x, p.y), 1)) << "outside at " << p.x << ", " << p.y;
    }
    // The outline is white.
    const Vec2 edge = at(0.5f, 0.8f);
    EXPECT_TRUE(near(pixel(shot, edge.x, edge.y), eng::Color3B::WHITE, 10));
}

} // namespace
