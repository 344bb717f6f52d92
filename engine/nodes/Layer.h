#pragma once
// Layers: a node as large as the visible area, positioned by its lower-left corner, with
// optional touch and key handling of its own; and a layer filled with one colour.
#include "engine/base/Color.h"
#include "engine/core/Event.h"
#include "engine/nodes/Node.h"

namespace eng {

class EventListener;
class Touch;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Touch handling of the layer's own: a one-by-one listener (swallowing unless told
    // otherwise) that calls the onTouch… handlers below. A layer has at most one touch
    // listener and one keyboard listener of its own: enabling touch after a listener was
    // registered for the layer keeps that one, and registering one replaces the earlier.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    enum class TouchMode { ONE_BY_ONE };
    void setTouchMode(TouchMode) {}
    // Keys: a keyboard listener that calls onKeyPressed / onKeyReleased.
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;

    // Answer true to claim the touch (and receive its moved and ended events).
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event) {}
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event) {}

    bool keepsOneListenerOfEachKind() const override { return true; }
    std::string describe() const override { return "Layer"; }

protected:
    EventListener* ownListener(int type) const;
    bool _swallowsTouches = true;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;
    std::string describe() const override { return "LayerColor"; }
};

} // namespace eng
