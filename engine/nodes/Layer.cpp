/*
 * Gives a node the size of the visible area and connects it to the event dispatcher on request,
 * and draws the single-coloured variant as one quad. The layer stores no pointer to its listeners:
 * the dispatcher's list for this target is the record, and enabling, disabling and querying all
 * look there through ownListener(). Events then reach the virtual handlers, which subclasses
 * override.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }
} // namespace

Layer* Layer::create() { return createRef<Layer>(); }

bool Layer::init() {
    // Ignoring the anchor for the position keeps the lower-left corner at the layer's position
    // although the anchor is in the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

// Finds the first listener of this type registered for the layer, whoever registered it. So
// isTouchEnabled() is also true for a one-by-one listener that setTouchEnabled() did not create.
EventListener* Layer::ownListener(int type) const {
    for (EventListener* l : dispatcher().getListenersForTarget(this))
        if (static_cast<int>(l->getType()) == type) return l;
    return nullptr;
}

void Layer::setTouchEnabled(bool enabled) {
    const int type = static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE);
    EventListener* existing = ownListener(type);
    if (!enabled) {
        if (existing) dispatcher().removeEventListener(existing);
        return;
    }
    if (existing) return;  // one listener of its own is enough
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(_swallowsTouches);
    // The handlers are called virtually, so an override in a subclass receives the touch. The
    // lambdas hold a plain this and do not retain the layer, so the listener must not outlive it.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

bool Layer::isTouchEnabled() const { return ownListener(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE)) != nullptr; }

void Layer::setSwallowsTouches(bool swallow) {
    // The field serves a listener created later by setTouchEnabled(); one that already exists has
    // to be told separately.
    _swallowsTouches = swallow;
    if (auto* l = static_cast<EventListenerTouchOneByOne*>(ownListener(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE))))
        l->setSwallowTouches(swallow);
}

void Layer::setKeyboardEnabled(bool enabled) {
    const int type = static_cast<int>(EventListener::Type::KEYBOARD);
    EventListener* existing = ownListener(type);
    if (!enabled) {
        if (existing) dispatcher().removeEventListener(existing);
        return;
    }
    if (existing) return;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](EventKeyboard::KeyCode c, Event* e) { onKeyPressed(c, e); };
    l->onKeyReleased = [this](EventKeyboard::KeyCode c, Event* e) { onKeyReleased(c, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

bool Layer::isKeyboardEnabled() const { return ownListener(static_cast<int>(EventListener::Type::KEYBOARD)) != nullptr; }

// --- LayerColor ------------------------------------------------------------------------------

LayerColor* LayerColor::create() { return createRef<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (l->initWithColor(color)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

// Alpha 0 makes the default layer invisible: draw() returns early until the opacity is raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& v = Director::getInstance()->getVisibleSize();
    return initWithColor(color, v.width, v.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch to LayerColor::init(), which leads
    // back here without end.
    if (!Layer::init()) return false;
    // The colour is split: (255, 0, 0, 128) becomes red in _color and 128 in _opacity, and draw()
    // joins the colour with the displayed opacity again.
    _color = Color3B(color.r, color.g, color.b);
    _opacity = color.a;
    // Must come after Layer::init(), which sets the visible size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t, uint8_t displayedOpacity) {
    if (displayedOpacity == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    const Color4B c(_color, displayedOpacity);
    const float w = _contentSize.width, h = _contentSize.height;
    Vertex quad[4];
    quad[0].pos = t.apply(Vec2(0, 0));
    quad[1].pos = t.apply(Vec2(w, 0));
    quad[2].pos = t.apply(Vec2(w, h));
    quad[3].pos = t.apply(Vec2(0, h));
    for (Vertex& v : quad) v.color = c;
    renderer.addQuad(nullptr, BlendMode::Alpha, quad);
}

} // namespace eng
