#pragma once
// A window of viewSize onto a larger container that slides within it. The content offset
// is the container's position inside the view. Children added to the scroll view go into
// the container. What lies outside the view is clipped when drawn.
//
// Its own touch handling (on unless switched off): a touch that begins inside the view drags
// the container along the scroll direction; when the touch ends, a bounceable view slides
// the container back within its limits (minimum offset = view size - container size, maximum
// 0). Offsets set by code are never limited.
#include "engine/nodes/Layer.h"

namespace eng {

class ScrollView;

// Told when the container moves; every method may be left as it is.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // A plain container is made when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    virtual bool initWithViewSize(const Size& viewSize, Node* container);

    Node* getContainer() const { return _container; }
    void setContainer(Node* container);
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    // The container's size.
    void setContentSize(const Size& size) override;

    // Animated: a short slide (0.15 s).
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    void setDirection(Direction d) { _direction = d; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool b) { _bounceable = b; }
    bool isBounceable() const { return _bounceable; }
    void setDelegate(ScrollViewDelegate* d) { _delegate = d; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    bool isDragging() const { return _dragging; }

    using Layer::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    std::string describe() const override { return "ScrollView"; }

    static constexpr float kAnimatedScrollSeconds = 0.15f;
    static constexpr int kScrollActionTag = 0x5C011;

private:
    Rect viewRectInWorld() const;
    Vec2 withinLimits(const Vec2& offset) const;
    void notifyScrolled();

    Node* _container = nullptr;  // child
    Size _viewSize;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _dragging = false;
    ScrollViewDelegate* _delegate = nullptr;
};

} // namespace eng
