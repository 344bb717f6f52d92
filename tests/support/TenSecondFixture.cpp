/*
 * Starts a Ten-second scene and plays moves on it by placing the ball, giving a slicer and
 * dragging it. startGame must have succeeded before a move, as the moves reach the scene's members
 * through game().
 */
#include "tests/support/TenSecondFixture.h"

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

namespace testing_support {

TenSecondScene* TenSecondFixture::startGame(float seconds) {
    eng::Scene* scene = TenSecondScene::scene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(seconds);
    return game();
}

void TenSecondFixture::holdBallAt(const eng::Vec2& p) { holdStill(ball(), p); }

void TenSecondFixture::holdSlicerOver(const eng::Vec2& p) {
    carrySlicer(game()->_slicer, game()->_slicerHome, p);
}

void TenSecondFixture::dragSlicerTo(const eng::Vec2& p) {
    holdSlicerOver(p);
    releaseSlicer(game()->_slicer, p, fingerFor(game()->_slicer, p));
}

void TenSecondFixture::cutShareFromBottom(float share) {
    const eng::Rect b = board();
    holdBallAt({b.getMinX() + 40, b.getMaxY() - 40});
    giveSlicer(KIND_HORIZONTAL);
    // A share of 0.25 on a board 400 points high cuts 100 points above its bottom edge.
    dragSlicerTo({b.getMidX(), b.getMinY() + share * b.size.height});
}

void TenSecondFixture::dropIntoTheBall() {
    holdBallAt({200, 605});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
}

} // namespace testing_support
