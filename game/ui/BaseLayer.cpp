/*
 * Fills the screen with a dim colour in init and picks the panel scale there. A touch listener
 * lives just as long as the layer is on stage: onEnter adds it and onExit takes it off, so coming
 * back never leaves two. Its lambdas forward to the virtual touch methods, so a subclass changes
 * the behaviour by overriding those, as HelpLayer does with onTouchBegan.
 */
#include "game/ui/BaseLayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"
#include "game/ui/OverlayDump.h"

uint8_t BaseLayer::dimmingAlpha(LAYER_ID id) { return id == LAYER_PAUSED ? 100 : 180; }

bool BaseLayer::init(LAYER_ID id) {
    if (!initWithColor(eng::Color4B(0, 0, 0, dimmingAlpha(id)))) return false;
    // Opacity passes down to children; the dimming must not.
    _dimmingAlpha = dimmingAlpha(id);
    setOpacity(255);
    _panelScale = pickByScreenRatio(GameDateManager::getInstance()->_screenRatio, 0.36f, 0.39f, 0.43f);
    registerOverlayDump();
    return true;
}

void BaseLayer::onEnter() {
    LayerColor::onEnter();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BaseLayer::onExit() {
    eng::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    LayerColor::onExit();
}

void BaseLayer::draw(eng::Renderer& renderer, const eng::AffineTransform& transform, uint8_t displayedOpacity) {
    // The fill's alpha is the dimming scaled by the opacity handed in, and the added 127 rounds
    // the division to the nearest. With a dimming of 180, opacity 255 gives 180 and opacity 128
    // gives (23040 + 127) / 255 = 90.
    LayerColor::draw(renderer, transform, static_cast<uint8_t>((static_cast<unsigned>(displayedOpacity) * _dimmingAlpha + 127) / 255));
}

bool BaseLayer::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void BaseLayer::open_onKeyReleased() {
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event* e) { onKeyReleased(code, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
