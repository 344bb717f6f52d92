/*
 * Starts a Classic game as the running scene and turns a player's moves into calls on the shared
 * play-mode helpers, working on the game's current instance.
 */
#include "tests/support/ClassicFixture.h"

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/data/GameDateManager.h"

namespace testing_support {

ClassicGame* ClassicFixture::startGame(bool firstGame) {
    store()->firstGame(firstGame);
    eng::Scene* scene = ClassicGame::CreateScene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    // That is 36 frames, six past the 0.5 s mark.
    runSeconds(0.6f);
    return game();
}

void ClassicFixture::holdBallAt(const eng::Vec2& p) { holdStill(ball(), p); }

void ClassicFixture::dragSlicerTo(const eng::Vec2& p) {
    CuttingSprite* slicer = game()->_slicer;
    releaseSlicer(slicer, p, carrySlicer(slicer, game()->_slicerHome, p));
}

} // namespace testing_support
