#include "tests/support/TrioFixture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/modes/EndOfGame.h"

namespace testing_support {

void TrioFixture::SetUp() {
    PlayFieldFixture::SetUp();
    EndOfGame::setOfferMaker([this](const PieceList&, const PieceList&, GAME_MODE mode) -> eng::Node* {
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

void TrioFixture::TearDown() {
    EndOfGame::setOfferMaker(nullptr);
    EndOfGame::setEndSceneMaker(nullptr);
    PlayFieldFixture::TearDown();
}

TrioScene* TrioFixture::startGame(bool firstGame) {
    store()->firstGame(firstGame);
    eng::Scene* scene = TrioScene::CreateScene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runSeconds(0.6f);
    return game();
}

Ball* TrioFixture::ball(std::size_t i) const { return i < ballCount() ? game()->_balls[i] : nullptr; }

void TrioFixture::holdBallAt(std::size_t i, const eng::Vec2& p) {
    Ball* b = ball(i);
    b->setPosition(p);
    if (eng::PhysicsBody* body = b->getPhysicsBody()) body->setVelocity(eng::Vec2::ZERO);
    b->_velocity = eng::Vec2::ZERO;
}

void TrioFixture::holdBallsAt(const std::vector<eng::Vec2>& points) {
    while (ballCount() > points.size()) game()->removeBalls(static_cast<int>(ballCount()) - 1);
    for (std::size_t i = 0; i < points.size() && i < ballCount(); ++i) holdBallAt(i, points[i]);
}

void TrioFixture::giveSlicer(int kind, bool canSpin) {
    CuttingSprite* slicer = game()->_slicer;
    slicer->openSpin(canSpin);
    slicer->_cutKind = kind;
    slicer->setRotation(CuttingSprite::rotationForKind(kind));
    GameScene::setLabelVis(game()->_rotateHint, slicer);
}

void TrioFixture::dragSlicerTo(const eng::Vec2& p) {
    const eng::Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    touchMove(home + eng::Vec2(0, 40));
    runFrames(1);
    const eng::Vec2 finger = p - eng::Vec2(0, game()->_slicer->getBoundingBox().size.height * 0.7f);
    touchMove(finger);
    runFrames(1);
    // Floating above the finger puts the slicer at p up to rounding; the drop is meant at p.
    game()->_slicer->setPosition(p);
    touchUp(finger);
    runFrames(1);
}

bool TrioFixture::runUntilCutEnds(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        const bool ended = !game()->_cutInProgress;
        runFrames(1);
        if (ended) return true;
    }
    return !game()->_cutInProgress;
}

bool TrioFixture::runUntilReady(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !game()->_nextFlag; ++i) runFrames(1);
    return game()->_nextFlag;
}

bool TrioFixture::runUntilHit(float seconds) {
    const int lives = game()->_lives;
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
    points.resize(std::min(points.size(), ballCount()));
    holdBallsAt(points);
    giveSlicer(KIND_HORIZONTAL);
    // Worked out in double precision, so a share such as 0.45 lands on the exact line.
    dragSlicerTo({b.getMidX(), static_cast<float>(b.getMinY() + share * b.size.height)});
    runUntilCutEnds();
}

eng::Rect TrioFixture::board() const {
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
