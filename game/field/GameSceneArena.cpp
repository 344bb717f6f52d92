// The physics arena: the edge body along the board, the walls of each cut, and the balls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"

namespace {
constexpr float kOutlineWallBorder = 1.0f;
constexpr float kCutWallBorder = 3.0f;

// Walls neither slow a ball nor swallow its speed.
void makeFrictionlessAndElastic(eng::PhysicsShape* shape) {
    shape->setFriction(0);
    shape->setRestitution(1);
}
} // namespace

void GameScene::initPhySics() {
    if (_firstPhysics) {
        _edgeHolder = eng::Node::create();
        _edgeHolder->setPosition(0, 0);
        addChild(_edgeHolder);
        _firstPhysics = false;
    }
    GameDateManager* store = GameDateManager::getInstance();
    store->_level += 1;
    reInitEdges();
    setLabelText(_levelLabel, std::to_string(store->_level));
    for (Ball* ball : _balls) ball->_runLevel = store->_level;
}

void GameScene::reInitEdges() {
    // As many points as the outline has corners: a long game may pass any fixed number.
    std::vector<eng::Vec2> points;
    points.reserve(_outline.size());
    for (const VertexPoint& v : _outline) points.push_back(v._point);

    eng::PhysicsBody* body = nullptr;
    if (points.size() >= 3) {
        body = eng::PhysicsBody::createEdgePolygon(points.data(), static_cast<int>(points.size()),
                                                   eng::PHYSICSBODY_MATERIAL_DEFAULT, kOutlineWallBorder);
    } else {
        eng::logWarning("reInitEdges: an outline of %zu corners has no walls", points.size());
        body = eng::PhysicsBody::create();
        body->setDynamic(false);
    }
    for (eng::PhysicsShape* shape : body->getShapes()) makeFrictionlessAndElastic(shape);
    _edgeBody = body;

    if (!_edgeHolder) return;
    if (_edgeHolder->getPhysicsBody()) _edgeHolder->setPhysicsBody(nullptr);
    _edgeHolder->setPhysicsBody(_edgeBody);
}

void GameScene::destoryPreEdge() {
    if (_edgeBody) _edgeBody->removeAllShapes();
}

void GameScene::addEdgeSegment(const eng::Vec2& a, const eng::Vec2& b) {
    if (!_edgeBody) return;
    eng::PhysicsShape* wall =
        eng::PhysicsShapeEdgeSegment::create(a, b, eng::PHYSICSBODY_MATERIAL_DEFAULT, kCutWallBorder);
    makeFrictionlessAndElastic(wall);
    _edgeBody->addShape(wall);
    bounceBallsOffNewWall(a, b);
}

void GameScene::bounceBallsOffNewWall(const eng::Vec2& a, const eng::Vec2& b) {
    // The physics moves a ball before it looks for contacts, so a fast ball that already
    // touches a wall the moment it is raised would be carried across its line in the first
    // step and pushed out on the far side, off the board. It bounces off it now instead.
    const bool horizontal = std::fabs(a.y - b.y) < std::fabs(a.x - b.x);
    for (Ball* ball : _balls) {
        eng::PhysicsBody* body = ball->getPhysicsBody();
        if (!body) continue;
        const eng::Vec2 p = ball->getPosition();
        const float reach = ball->getBoundingBox().size.width / 2 + kCutWallBorder;
        eng::Vec2 v = body->getVelocity();
        if (horizontal) {
            if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) continue;
            const float gap = a.y - p.y;  // the wall is above the ball when positive
            if (std::fabs(gap) < reach && gap * v.y > 0) v.y = -v.y;
        } else {
            if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) continue;
            const float gap = a.x - p.x;
            if (std::fabs(gap) < reach && gap * v.x > 0) v.x = -v.x;
        }
        body->setVelocity(v);
    }
}

void GameScene::addSegment(const eng::Vec2& p, CuttingSprite* slicer) {
    if (!slicer) return;
    if (slicer->_cutKind > 3) straightSegment(p, slicer);
    else acrossSegment(p, slicer);
}

void GameScene::acrossSegment(const eng::Vec2& p, CuttingSprite* slicer) {
    if (!slicer) return;
    const eng::Vec2* c = _boardCorners.data();
    switch (slicer->_cutKind) {
    case KIND_LOWER_LEFT:
        addEdgeSegment(p, eng::Vec2(c[0].x, p.y));
        addEdgeSegment(p, eng::Vec2(p.x, c[0].y));
        break;
    case KIND_LOWER_RIGHT:
        addEdgeSegment(p, eng::Vec2(p.x, c[1].y));
        addEdgeSegment(p, eng::Vec2(c[1].x, p.y));
        break;
    case KIND_UPPER_RIGHT:
        addEdgeSegment(p, eng::Vec2(c[2].x, p.y));
        addEdgeSegment(p, eng::Vec2(p.x, c[2].y));
        break;
    case KIND_UPPER_LEFT:
        addEdgeSegment(p, eng::Vec2(p.x, c[3].y));
        addEdgeSegment(p, eng::Vec2(c[3].x, p.y));
        break;
    default: break;
    }
}

void GameScene::straightSegment(const eng::Vec2& p, CuttingSprite* slicer) {
    if (!slicer) return;
    const eng::Vec2* c = _boardCorners.data();
    if (slicer->_cutKind == KIND_HORIZONTAL) addEdgeSegment(eng::Vec2(c[1].x, p.y), eng::Vec2(c[0].x, p.y));
    else if (slicer->_cutKind == KIND_VERTICAL) addEdgeSegment(eng::Vec2(p.x, c[0].y), eng::Vec2(p.x, c[3].y));
}

void GameScene::addBallToLayer(const eng::Vec2& p) {
    Ball* ball = Ball::create(p, playModeRow());
    if (!ball) return;
    _balls.push_back(ball);
    ball->_runLevel = GameDateManager::getInstance()->_level;
    addChild(ball, 1);
}

void GameScene::isAreaConatinBall() {
    const std::vector<Ball*> visiting = _balls;
    for (Ball* ball : visiting) {
        // A ball where the board is narrower than it is put back too: the walls on both sides
        // of it cannot hold it, and it is pushed out through one of them, off the board.
        const float radius = ball->getBoundingBox().size.width / 2 + kOutlineWallBorder;
        if (rectContainPoint(ball->getPosition()) && ballFitsAt(ball->getPosition(), radius)) continue;
        // The replacement is the same ball put back on the board: it keeps its lives and its
        // size, and only its place and launch are new.
        const int life = ball->getLife();
        const float scale = ball->getScale();
        const float baseScale = ball->_baseScale;
        std::erase(_balls, ball);
        ball->removeFromParent();
        const std::size_t before = _balls.size();
        addBallToLayer(ballReturnPoint(radius));
        if (_balls.size() == before) continue;
        Ball* replacement = _balls.back();
        replacement->setLife(life);
        replacement->setScale(scale);
        replacement->_baseScale = baseScale;
    }
}

void GameScene::ballRun(const eng::Vec2& d) {
    if (_balls.empty()) return;
    _balls.front()->runAction(eng::MoveBy::create(0.6f, d));
}
