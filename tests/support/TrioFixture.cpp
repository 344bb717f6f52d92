/*
 * Starts a Trio scene and plays cuts on it with the balls pinned to chosen points. Moves go in a
 * fixed order: place the balls, give the slicer, drag and release it. startGame comes first, as
 * the moves read the running scene.
 */
#include "tests/support/TrioFixture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

namespace testing_support {

TrioScene* TrioFixture::startGame(bool firstGame) {
    store()->firstGame(firstGame);
    eng::Scene* scene = TrioScene::CreateScene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(0.6f);
    return game();
}

Ball* TrioFixture::ball(std::size_t i) const { return i < ballCount() ? game()->_balls[i] : nullptr; }

void TrioFixture::holdBallAt(std::size_t i, const eng::Vec2& p) { holdStill(ball(i), p); }

void TrioFixture::holdBallsAt(const std::vector<eng::Vec2>& points) {
    while (ballCount() > points.size()) game()->removeBalls(static_cast<int>(ballCount()) - 1);
    // With fewer balls than points, the points left over are ignored.
    for (std::size_t i = 0; i < points.size() && i < ballCount(); ++i) holdBallAt(i, points[i]);
}

void TrioFixture::dragSlicerTo(const eng::Vec2& p) {
    CuttingSprite* slicer = game()->_slicer;
    // The carry is an argument of the release, so the drag is finished before the slicer is let
    // go.
    releaseSlicer(slicer, p, carrySlicer(slicer, game()->_slicerHome, p));
}

bool TrioFixture::runUntilHit(float seconds) {
    const int lives = game()->_lives;
    // Lives are compared with those on entry; the default 2 seconds allow at most 120 frames.
    for (int i = 0; i < seconds * 60 && game()->_lives == lives; ++i) runFrames(1);
    return game()->_lives < lives;
}

void TrioFixture::dropIntoABall() {
    std::vector<eng::Vec2> points = {{200, 605}, {300, 900}, {500, 900}};
    points.resize(std::min(points.size(), ballCount()));
    holdBallsAt(points);
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
}

void TrioFixture::cutShareFromBottom(double share) {
    const eng::Rect b = board();
    std::vector<eng::Vec2> points = {{b.getMinX() + 40, b.getMaxY() - 40},
                                     {b.getMidX(), b.getMaxY() - 40},
                                     {b.getMaxX() - 40, b.getMaxY() - 40}};
    // With two balls left the third point is dropped; balls beyond three are removed by
    // holdBallsAt.
    points.resize(std::min(points.size(), ballCount()));
    holdBallsAt(points);
    giveSlicer(KIND_HORIZONTAL);
    // Worked out in double precision, so a share such as 0.45 lands on the exact line.
    dragSlicerTo({b.getMidX(), static_cast<float>(b.getMinY() + share * b.size.height)});
    runUntilCutEnds();
}

} // namespace testing_support
