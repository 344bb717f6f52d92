#include "tests/support/PlayModeFixture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/modes/EndOfGame.h"

namespace testing_support {

void PlayModeFixture::SetUp() {
    PlayFieldFixture::SetUp();
    EndOfGame::setOfferMaker([this](const PieceList&, const PieceList&, GAME_MODE mode) -> eng::Node* {
        // A refused offer leaves offersMade and offerMode as they were, so the count is of offers
        // handed out, not of requests.
        if (!offerAvailable) return nullptr;
        ++offersMade;
        offerMode = mode;
        eng::Node* offer = eng::Node::create();
        offer->setName("OfferStandIn");
        return offer;
    });
    EndOfGame::setEndSceneMaker([this](const PieceList& outlines, const PieceList&, GAME_MODE mode) {
        ++endScreensMade;
        endMode = mode;
        lastOutlines = outlines;
        eng::Scene* scene = eng::Scene::create();
        scene->setName("EndStandIn");
        return scene;
    });
}

void PlayModeFixture::TearDown() {
    // Both makers capture this fixture, so they are cleared before it goes away.
    EndOfGame::setOfferMaker(nullptr);
    EndOfGame::setEndSceneMaker(nullptr);
    PlayFieldFixture::TearDown();
}

Ball* PlayModeFixture::ball() const {
    ClassicGame* game = playedMode();
    return game && !game->_balls.empty() ? game->_balls.front() : nullptr;
}

void PlayModeFixture::giveSlicer(int kind, bool canSpin) {
    CuttingSprite* slicer = playedMode()->_slicer;
    slicer->openSpin(canSpin);
    slicer->_cutKind = kind;
    slicer->setRotation(CuttingSprite::rotationForKind(kind));
    GameScene::setLabelVis(playedMode()->_rotateHint, slicer);
}

void PlayModeFixture::holdStill(Ball* ball, const eng::Vec2& p) {
    ball->setPosition(p);
    // The velocity is held twice, in the body and in the ball, so both are zeroed.
    if (eng::PhysicsBody* body = ball->getPhysicsBody()) body->setVelocity(eng::Vec2::ZERO);
    ball->_velocity = eng::Vec2::ZERO;
}

// The slicer floats 0.7 of its box height above the finger: with a box 100 high and p at (200,
// 600), the finger is at (200, 530).
eng::Vec2 PlayModeFixture::fingerFor(const CuttingSprite* slicer, const eng::Vec2& p) {
    return p - eng::Vec2(0, slicer->getBoundingBox().size.height * 0.7f);
}

eng::Vec2 PlayModeFixture::carrySlicer(CuttingSprite* slicer, const eng::Vec2& home, const eng::Vec2& p) {
    touchDown(home);
    runFrames(1);
    touchMove(home + eng::Vec2(0, 40));
    runFrames(1);
    // Measured only now, so the box is that of the slicer already picked up.
    const eng::Vec2 finger = fingerFor(slicer, p);
    touchMove(finger);
    runFrames(1);
    return finger;
}

void PlayModeFixture::releaseSlicer(CuttingSprite* slicer, const eng::Vec2& p, const eng::Vec2& finger) {
    // Floating above the finger puts the slicer at p up to rounding; the drop is meant at p.
    slicer->setPosition(p);
    touchUp(finger);
    runFrames(1);
}

bool PlayModeFixture::runUntilCutEnds(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        // Read before the frame runs, so a cut found ended still gets one more frame.
        const bool ended = !playedMode()->_cutInProgress;
        runFrames(1);
        if (ended) return true;
    }
    return !playedMode()->_cutInProgress;
}

bool PlayModeFixture::runUntilReady(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !playedMode()->_nextFlag; ++i) runFrames(1);
    return playedMode()->_nextFlag;
}

eng::Rect PlayModeFixture::board() const {
    return boundsOf(playedMode()->_outline);
}

void PlayModeFixture::tryToDrag(const eng::Vec2& at, const eng::Vec2& by) {
    touchDown(at);
    runFrames(1);
    touchMove(at + by);
    runFrames(1);
    touchUp(at + by);
    runFrames(2);
}

std::string PlayModeFixture::runningSceneName() const {
    eng::Scene* s = director()->getRunningScene();
    return s ? s->getName() : "";
}

} // namespace testing_support
