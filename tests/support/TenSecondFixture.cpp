#include "tests/support/TenSecondFixture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/modes/EndOfGame.h"

namespace testing_support {

void TenSecondFixture::SetUp() {
    PlayFieldFixture::SetUp();
    EndOfGame::setOfferMaker([this](const PieceList&, const PieceList&, GAME_MODE mode) -> eng::Node* {
        if (!offerAvailable) return nullptr;
        ++offersMade;
        offerMode = mode;
        eng::Node* offer = eng::Node::create();
        offer->setName("OfferStandIn");
        return offer;
    });
    EndOfGame::setEndSceneMaker([this](const PieceList&, const PieceList&, GAME_MODE mode) {
        ++endScreensMade;
        endMode = mode;
        eng::Scene* scene = eng::Scene::create();
        scene->setName("EndStandIn");
        return scene;
    });
}

void TenSecondFixture::TearDown() {
    EndOfGame::setOfferMaker(nullptr);
    EndOfGame::setEndSceneMaker(nullptr);
    PlayFieldFixture::TearDown();
}

TenSecondScene* TenSecondFixture::startGame(float seconds) {
    eng::Scene* scene = TenSecondScene::scene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(seconds);
    return game();
}

Ball* TenSecondFixture::ball() const { return game() && !game()->_balls.empty() ? game()->_balls.front() : nullptr; }

void TenSecondFixture::holdBallAt(const eng::Vec2& p) {
    Ball* b = ball();
    b->setPosition(p);
    if (eng::PhysicsBody* body = b->getPhysicsBody()) body->setVelocity(eng::Vec2::ZERO);
    b->_velocity = eng::Vec2::ZERO;
}

void TenSecondFixture::giveSlicer(int kind, bool canSpin) {
    CuttingSprite* slicer = game()->_slicer;
    slicer->openSpin(canSpin);
    slicer->_cutKind = kind;
    slicer->setRotation(CuttingSprite::rotationForKind(kind));
    GameScene::setLabelVis(game()->_rotateHint, slicer);
}

eng::Vec2 TenSecondFixture::fingerFor(const eng::Vec2& slicerPosition) const {
    const float height = game()->_slicer->getBoundingBox().size.height;
    return slicerPosition - eng::Vec2(0, height * 0.7f);
}

void TenSecondFixture::holdSlicerOver(const eng::Vec2& p) {
    const eng::Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    touchMove(home + eng::Vec2(0, 40));
    runFrames(1);
    touchMove(fingerFor(p));
    runFrames(1);
}

void TenSecondFixture::dragSlicerTo(const eng::Vec2& p) {
    holdSlicerOver(p);
    // Floating above the finger puts the slicer at p up to rounding; the drop is meant at p.
    game()->_slicer->setPosition(p);
    touchUp(fingerFor(p));
    runFrames(1);
}

bool TenSecondFixture::runUntilCutEnds(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        const bool done = !game()->_cutInProgress;
        runFrames(1);
        if (done) return true;
    }
    return !game()->_cutInProgress;
}

bool TenSecondFixture::runUntilReady(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !game()->_nextFlag; ++i) runFrames(1);
    return game()->_nextFlag;
}

void TenSecondFixture::cutShareFromBottom(float share) {
    const eng::Rect b = board();
    holdBallAt({b.getMinX() + 40, b.getMaxY() - 40});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({b.getMidX(), b.getMinY() + share * b.size.height});
}

void TenSecondFixture::dropIntoTheBall() {
    holdBallAt({200, 605});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
}

eng::Rect TenSecondFixture::board() const {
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

std::string TenSecondFixture::runningSceneName() const {
    eng::Scene* s = director()->getRunningScene();
    return s ? s->getName() : "";
}

} // namespace testing_support
