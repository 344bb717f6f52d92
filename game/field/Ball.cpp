#include "game/field/Ball.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"

namespace {
// A ball whose skin picture is missing still plays, as an invisible ball of a usual size.
constexpr float kFallbackBallSide = 80.0f;
constexpr int kHighestRunLevel = 500;
constexpr int kRunLevelAfterWrap = 3;
constexpr float kOutsideAGameScale = 0.4f;
} // namespace

Ball* Ball::create(const eng::Vec2& p, const PlayMode* mode) {
    auto* ball = new Ball();
    if (ball->init(p, mode)) {
        ball->autorelease();
        return ball;
    }
    delete ball;
    return nullptr;
}

bool Ball::init(const eng::Vec2& p, const PlayMode* mode) {
    GameDateManager* store = GameDateManager::getInstance();
    _ballRatio = pickByScreenRatio(store->_screenRatio, 0.36f, 0.39f, 0.43f);

    char frame[32];
    std::snprintf(frame, sizeof frame, "skin_%d.png", store->getSelectedSkin());
    if (!initWithSpriteFrameName(frame) && !initWithSpriteFrameName("skin_0.png")) {
        eng::logWarning("Ball: no skin picture \"%s\"; the ball plays unseen", frame);
        setContentSize(eng::Size(kFallbackBallSide, kFallbackBallSide));
    }

    const eng::Size& vs = eng::Director::getInstance()->getVisibleSize();
    const float w = vs.width, h = vs.height, r = _ballRatio;
    _boardRect = eng::Rect(w * (0.5f - r), h * 0.5f - w * r, 2 * w * r, 2 * w * r);

    setLocalZOrder(100);
    setPosition(p);
    _halfWidth = getContentSize().width * 0.5f;
    _halfHeight = getContentSize().height * 0.5f;

    // The mode says how big its balls are and which look they have; a ball made outside a
    // game (a test's board) looks like the modes' usual one.
    _baseScale = mode ? mode->ballScale : kOutsideAGameScale;
    setScale(_baseScale);

    _life = store->getFirstGame() ? 5 : 3;
    _runLevel = store->_level;
    _alive = true;
    _velocity = eng::Vec2::ZERO;

    if (mode && mode->ballHasTrioBody) addTrioBodySpr();
    else addBodySpr();
    return true;
}

bool Ball::canContinue() {
    _life -= 1;
    if (_life < 1) return false;
    const double scale = getScale();
    if (scale > 0.35) setScale(static_cast<float>(scale - 0.11));
    return true;
}

bool Ball::canJustContinue() {
    _life -= 1;
    return _life > 0;
}

bool Ball::canTrioContinue() {
    _life -= 1;
    return _life > 0;
}

void Ball::isStop() {
    _heldByPause = false;
    eng::PhysicsBody* body = getPhysicsBody();
    if (!body) return;
    // Stopped twice (a pause while the game over waits for a video's answer), the ball keeps
    // the velocity it had before the first stop, so start() can give it back.
    if (body->getVelocity() != eng::Vec2::ZERO) _velocity = body->getVelocity();
    body->setVelocity(eng::Vec2::ZERO);
}

void Ball::start() {
    if (eng::PhysicsBody* body = getPhysicsBody()) body->setVelocity(_velocity);
}

void Ball::holdForPause() {
    eng::PhysicsBody* body = getPhysicsBody();
    // Held already, or still: a second hold changes nothing (a ball the game stopped is not
    // the pause's to start).
    if (!body || body->getVelocity() == eng::Vec2::ZERO) return;
    isStop();
    _heldByPause = true;
}

void Ball::releaseFromPause() {
    if (!_heldByPause) return;
    _heldByPause = false;
    start();
}

void Ball::clampRunLevel() {
    if (_runLevel > kHighestRunLevel) _runLevel = kRunLevelAfterWrap;
}

float Ball::randomHorizontalSpeed() {
    int a = eng::random(200, 800);
    if (eng::random(0, 1) == 1) a = -a;
    return static_cast<float>(a);
}

void Ball::launch(const eng::Vec2& velocity) {
    _velocity = velocity;
    if (eng::PhysicsBody* body = getPhysicsBody()) body->setVelocity(_velocity);
}

void Ball::attachBody() {
    // The circle is as wide as the ball's picture on screen. Shapes are given in the node's
    // own space and follow its scale, so the radius is half the unscaled width; a later
    // shrink carries the circle with it.
    const float radius = getContentSize().width * 0.5f;
    eng::PhysicsBody* body = eng::PhysicsBody::createCircle(radius, eng::PHYSICSBODY_MATERIAL_DEFAULT);
    if (eng::PhysicsShape* shape = body->getShape(0)) {
        shape->setRestitution(1);
        shape->setFriction(0);
        shape->setDensity(10);
        shape->setMass(0);  // refused by the engine: the ball keeps the mass its density gives
    }
    body->setDynamic(true);
    body->setGravityEnable(false);
    setPhysicsBody(body);
}

void Ball::addBodySpr() {
    clampRunLevel();
    attachBody();
    const float vx = randomHorizontalSpeed();
    launch(eng::Vec2(vx, launchK(_runLevel) / vx));
}

void Ball::addTrioBodySpr() {
    clampRunLevel();
    attachBody();
    const float vx = randomHorizontalSpeed();
    launch(eng::Vec2(vx, trioFirstLaunchK(_runLevel) / vx));
}

void Ball::isRun() {
    clampRunLevel();
    const float vx = randomHorizontalSpeed();
    float vy = launchK(_runLevel) / vx;
    if (eng::random(0, 1) == 1) vy = -vy;
    launch(eng::Vec2(vx, vy));
}

void Ball::isTrioRun() {
    clampRunLevel();
    const float vx = randomHorizontalSpeed();
    float vy = trioRelaunchK(_runLevel) / vx;
    if (eng::random(0, 1) == 1) vy = -vy;
    launch(eng::Vec2(vx, vy));
}
