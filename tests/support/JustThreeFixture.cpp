#include "tests/support/JustThreeFixture.h"

#include <algorithm>

#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/modes/EndOfGame.h"

namespace testing_support {

void JustThreeFixture::SetUp() {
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

void JustThreeFixture::TearDown() {
    EndOfGame::setOfferMaker(nullptr);
    EndOfGame::setEndSceneMaker(nullptr);
    PlayFieldFixture::TearDown();
}

JustThreeScene* JustThreeFixture::startGame() {
    eng::Scene* scene = JustThreeScene::scene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(0.6f);
    return game();
}

Ball* JustThreeFixture::ball() const { return game() && !game()->_balls.empty() ? game()->_balls.front() : nullptr; }

void JustThreeFixture::holdBallAt(const eng::Vec2& p) {
    Ball* b = ball();
    b->setPosition(p);
    if (eng::PhysicsBody* body = b->getPhysicsBody()) body->setVelocity(eng::Vec2::ZERO);
    b->_velocity = eng::Vec2::ZERO;
}

void JustThreeFixture::giveSlicer(int i, int kind) {
    CuttingSprite* s = slicer(i);
    s->_cutKind = kind;
    s->setRotation(CuttingSprite::rotationForKind(kind));
}

void JustThreeFixture::dragSlicerTo(int i, const eng::Vec2& p) {
    const eng::Vec2 start = home(i);
    touchDown(start);
    runFrames(1);
    touchMove(start + eng::Vec2(0, 40));
    runFrames(1);
    const eng::Vec2 finger = p - eng::Vec2(0, slicer(i)->getBoundingBox().size.height * 0.7f);
    touchMove(finger);
    runFrames(1);
    // Floating above the finger puts the slicer at p up to rounding; the drop is meant at p.
    slicer(i)->setPosition(p);
    touchUp(finger);
    runFrames(1);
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

bool JustThreeFixture::runUntilCutEnds(float seconds) {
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

bool JustThreeFixture::runUntilReady(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !game()->_nextFlag; ++i) runFrames(1);
    return game()->_nextFlag;
}

eng::Rect JustThreeFixture::board() const {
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

void JustThreeFixture::cutShareFromBottom(int i, float share) {
    const eng::Rect b = board();
    // The board is a rectangle: a strip of its width and this height is the share.
    const float height = share * game()->_levelStartArea / b.size.width;
    holdBallAt({b.getMinX() + 40, b.getMaxY() - 40});
    giveSlicer(i, KIND_HORIZONTAL);
    dragSlicerTo(i, {b.getMidX(), b.getMinY() + height});
    ASSERT_TRUE(runUntilCutEnds());
}

} // namespace testing_support
