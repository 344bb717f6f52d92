#include "tests/support/ClassicFixture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/EndOfGame.h"

namespace testing_support {

void ClassicFixture::SetUp() {
    PlayFieldFixture::SetUp();
    EndOfGame::setOfferMaker([this](const PieceList&, const PieceList&, GAME_MODE) -> eng::Node* {
        if (!offerAvailable) return nullptr;
        ++offersMade;
        eng::Node* offer = eng::Node::create();
        offer->setName("OfferStandIn");
        return offer;
    });
    EndOfGame::setEndSceneMaker([this](const PieceList& outlines, const PieceList&, GAME_MODE) {
        ++endScreensMade;
        lastOutlines = outlines;
        eng::Scene* scene = eng::Scene::create();
        scene->setName("EndStandIn");
        return scene;
    });
}

void ClassicFixture::TearDown() {
    EndOfGame::setOfferMaker(nullptr);
    EndOfGame::setEndSceneMaker(nullptr);
    PlayFieldFixture::TearDown();
}

ClassicGame* ClassicFixture::startGame(bool firstGame) {
    store()->firstGame(firstGame);
    eng::Scene* scene = ClassicGame::CreateScene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(0.6f);
    return game();
}

Ball* ClassicFixture::ball() const { return game() && !game()->_balls.empty() ? game()->_balls.front() : nullptr; }

void ClassicFixture::holdBallAt(const eng::Vec2& p) {
    Ball* b = ball();
    b->setPosition(p);
    if (eng::PhysicsBody* body = b->getPhysicsBody()) body->setVelocity(eng::Vec2::ZERO);
    b->_velocity = eng::Vec2::ZERO;
}

void ClassicFixture::giveSlicer(int kind, bool canSpin) {
    CuttingSprite* slicer = game()->_slicer;
    slicer->openSpin(canSpin);
    slicer->_cutKind = kind;
    slicer->setRotation(CuttingSprite::rotationForKind(kind));
    GameScene::setLabelVis(game()->_rotateHint, slicer);
}

eng::Vec2 ClassicFixture::fingerFor(const eng::Vec2& slicerPosition) const {
    const float height = game()->_slicer->getBoundingBox().size.height;
    return slicerPosition - eng::Vec2(0, height * 0.7f);
}

void ClassicFixture::dragSlicerTo(const eng::Vec2& p) {
    const eng::Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    touchMove(home + eng::Vec2(0, 40));
    runFrames(1);
    const eng::Vec2 finger = fingerFor(p);
    touchMove(finger);
    runFrames(1);
    // Floating above the finger puts the slicer at p up to rounding; the drop is meant at p.
    game()->_slicer->setPosition(p);
    touchUp(finger);
    runFrames(1);
}

bool ClassicFixture::runUntilCutEnds(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (!game()->_cutInProgress) {
            runFrames(1);
            return true;
        }
        runFrames(1);
    }
    return !game()->_cutInProgress;
}

bool ClassicFixture::runUntilReady(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !game()->_nextFlag; ++i) runFrames(1);
    return game()->_nextFlag;
}

eng::Rect ClassicFixture::board() const {
    const VertexList& outline = game()->_outline;
    if (outline.empty()) return eng::Rect();
    float minX = outline[0]._point.x, maxX = minX, minY = outline[0]._point.y, maxY = minY;
    for (const VertexPoint& v : outline) {
        minX = std::min(minX, v._point.x);
        maxX = std::max(maxX, v._point.x);
        minY = std::min(minY, v._point.y);
        maxY = std::max(maxY, v._point.y);
    }
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace testing_support
