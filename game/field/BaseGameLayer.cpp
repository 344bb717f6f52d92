/*
 * Gives the board screens their common set-up and input wiring. init reads the screen ratio from
 * the store once, so the store must hold it beforehand. Touch is enabled only when the enter
 * transition has finished, while the extra key and touch listeners are added on request and tied
 * to this layer, so onExit can remove them together.
 */
#include "game/field/BaseGameLayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"

namespace {
eng::EventDispatcher& dispatcher() { return *eng::Director::getInstance()->getEventDispatcher(); }
} // namespace

bool BaseGameLayer::init() {
    if (!eng::Layer::init()) return false;
    _boardRatio = pickByScreenRatio(GameDateManager::getInstance()->_screenRatio, 0.36f, 0.39f, 0.43f);
    return true;
}

eng::Scene* BaseGameLayer::CreateScene() { return eng::PhysicsWorld::createScene(); }

void BaseGameLayer::onEnter() { eng::Layer::onEnter(); }

void BaseGameLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
}

void BaseGameLayer::onExit() {
    eng::Layer::onExit();
    // The listeners' lambdas capture a raw this, so they go when the layer leaves; a layer entered
    // again must open them again.
    dispatcher().removeEventListenersForTarget(this);
}

void BaseGameLayer::open_onKeyReleased() {
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event* event) { onKeyReleased(code, event); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void BaseGameLayer::openTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The returned bool decides whether this listener claims the touch and so receives its moves
    // and end.
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}
