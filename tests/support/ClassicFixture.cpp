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
    runSeconds(0.6f);
    return game();
}

Ball* ClassicFixture::ball() const { return game() && !game()->_balls.empty() ? game()->_balls.front() : nullptr; }

void ClassicFixture::holdBallAt(const eng::Vec2& p) { holdStill(ball(), p); }

void ClassicFixture::giveSlicer(int kind, bool canSpin) {
    CuttingSprite* slicer = game()->_slicer;
    slicer->openSpin(canSpin);
    slicer->_cutKind = kind;
    slicer->setRotation(CuttingSprite::rotationForKind(kind));
    GameScene::setLabelVis(game()->_rotateHint, slicer);
}

void ClassicFixture::dragSlicerTo(const eng::Vec2& p) {
    CuttingSprite* slicer = game()->_slicer;
    releaseSlicer(slicer, p, carrySlicer(slicer, game()->_slicerHome, p));
}

} // namespace testing_support
