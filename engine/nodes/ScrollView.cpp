/*
 * Shows a window onto a container node and scrolls by changing that container's position, which is
 * the only record of the offset. Offsets set by code and finger drags both end in that position,
 * and each change made here is reported through notifyScrolled. A slide is an action on the
 * container under one fixed tag, so a new offset or a new touch can stop it before taking over.
 * Since the size and child calls are redirected to the container, the view's own go through Node::
 * explicitly.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "engine/render/Renderer.h"

namespace eng {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* s = new ScrollView();
    if (s->initWithViewSize(viewSize, container)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    _viewSize = viewSize;
    // The view's own setContentSize would resize the container, which does not exist yet.
    Node::setContentSize(viewSize);
    setContainer(container ? container : Layer::create());
    setTouchEnabled(true);
    return true;
}

// Null and the present container are ignored. The old container is removed with cleanup, and its
// children go with it instead of moving to the new one.
void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    if (_container) Node::removeChild(_container, true);
    _container = container;
    container->setIgnoreAnchorPointForPosition(false);
    // With the anchor in the lower-left corner, the position is the content offset, and scaling
    // leaves that corner in place, as minContainerOffset assumes.
    container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    container->setPosition(Vec2::ZERO);
    Node::addChild(container, 0, container->getTag());
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (_container) _container->setContentSize(size);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (child == _container || !_container) Node::addChild(child, localZOrder, tag);
    else _container->addChild(child, localZOrder, tag);
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return Vec2::ZERO;
    const Size& c = _container->getContentSize();
    // A view 100 wide over a container 300 wide gives -200, and -500 when the container is scaled
    // by 2. A container smaller than the view gives a positive value.
    return Vec2(_viewSize.width - c.width * _container->getScaleX(), _viewSize.height - c.height * _container->getScaleY());
}

Vec2 ScrollView::withinLimits(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // std::clamp needs its low bound not above the high one. For a container smaller than the
    // view, lo is positive, so the range shrinks to 0 and the container stays at the lower-left.
    return Vec2(std::clamp(offset.x, std::min(lo.x, hi.x), hi.x), std::clamp(offset.y, std::min(lo.y, hi.y), hi.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
        return;
    }
    if (!_container) return;
    // A slide still running would overwrite the new position on its next step.
    _container->stopActionByTag(kScrollActionTag);
    _container->setPosition(offset);
    notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!_container) return;
    _container->stopActionByTag(kScrollActionTag);
    // The delegate hears of a slide once, when it has ended, and not while it moves.
    Action* slide = Sequence::create(MoveTo::create(seconds, offset), CallFunc::create([this] { notifyScrolled(); }));
    slide->setTag(kScrollActionTag);
    _container->runAction(slide);
}

void ScrollView::notifyScrolled() {
    // The delegate is a plain pointer that the view does not own: it must outlive the view or be
    // set to null first.
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

Rect ScrollView::viewRectInWorld() const {
    const Vec2 a = convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = convertToWorldSpace(Vec2(_viewSize.width, _viewSize.height));
    // A mirrored view swaps its corners, so the smaller one is the origin and the sizes are made
    // positive.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !_container) return false;
    // A hidden ancestor hides the view without changing the view's own flag, so the whole chain is
    // checked.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    // The finger catches a sliding container where it is. Touches refused above leave the slide
    // running.
    _container->stopActionByTag(kScrollActionTag);
    _dragging = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!_dragging || !_container) return;
    // The move in the view's own space (the view may be scaled).
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 d = now - before;
    if (_direction == Direction::HORIZONTAL) d.y = 0;
    else if (_direction == Direction::VERTICAL) d.x = 0;
    else if (_direction == Direction::NONE) d = Vec2::ZERO;
    Vec2 next = _container->getPosition() + d;
    // A bounceable view may be dragged past its limits; onTouchEnded brings it back.
    if (!_bounceable) next = withinLimits(next);
    _container->setPosition(next);
    notifyScrolled();
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!_dragging) return;
    _dragging = false;
    if (!_bounceable || !_container) return;
    const Vec2 settled = withinLimits(_container->getPosition());
    // Dragged to x = 30, the container slides back to 0; within its limits it stays put and no
    // slide starts.
    if (settled != _container->getPosition()) setContentOffset(settled, true);
}

// A cancelled drag must also end and settle, or the container could stay outside its limits.
void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    // The clip rectangle is where the view lies on screen (an upright view; a turned one
    // clips to the box around it).
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Rect view = world.apply(Rect(0, 0, _viewSize.width, _viewSize.height));
    // Each push needs its pop, so the early return for a hidden view comes before it. Layer::visit
    // is given the parent's transform, not world, which already includes the view's own.
    renderer.pushClip(view);
    Layer::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

} // namespace eng
