/*
 * Drives a just-three game with real touches, after writing the ball's place and the slicer's kind
 * straight into the game so the outcome of a cut is known beforehand. A game must be started
 * first, because the other moves reach through the running instance.
 */
#include "tests/support/JustThreeFixture.h"

#include "engine/nodes/Scene.h"

namespace testing_support {

JustThreeScene* JustThreeFixture::startGame() {
    eng::Scene* scene = JustThreeScene::scene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(0.6f);
    return game();
}

void JustThreeFixture::holdBallAt(const eng::Vec2& p) { holdStill(ball(), p); }

void JustThreeFixture::giveSlicer(int i, int kind) {
    CuttingSprite* s = slicer(i);
    s->_cutKind = kind;
    s->setRotation(CuttingSprite::rotationForKind(kind));
}

void JustThreeFixture::dragSlicerTo(int i, const eng::Vec2& p) {
    releaseSlicer(slicer(i), p, carrySlicer(slicer(i), home(i), p));
}

void JustThreeFixture::touchAndRelease(int i, const eng::Vec2& offset) {
    const eng::Vec2 start = home(i);
    touchDown(start);
    runFrames(1);
    touchMove(start + offset);
    runFrames(1);
    touchUp(start + offset);
    runFrames(1);
}

void JustThreeFixture::cutShareFromBottom(int i, float share) {
    const eng::Rect b = board();
    // The board is a rectangle: a strip of its width and this height is the share.
    const float height = share * game()->_levelStartArea / b.size.width;
    holdBallAt({b.getMinX() + 40, b.getMaxY() - 40});
    giveSlicer(i, KIND_HORIZONTAL);
    // With a share of 0.25, a starting area of 400000 and a board 500 wide, the cut lies 200 above
    // the bottom.
    dragSlicerTo(i, {b.getMidX(), b.getMinY() + height});
    ASSERT_TRUE(runUntilCutEnds());
}

void JustThreeFixture::dropIntoTheBall(int i) {
    // The ball's centre is only 5 above the cut line and 175 left of its start.
    holdBallAt({200, 605});
    giveSlicer(i, KIND_HORIZONTAL);
    dragSlicerTo(i, {375, 600});
}

} // namespace testing_support
