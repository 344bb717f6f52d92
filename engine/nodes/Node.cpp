/*
 * Keeps a tree of nodes, each with a lazily rebuilt transform, and forwards its actions and timers
 * to the Director's managers with the node as the key. A parent retains its children, while a
 * child points back without retaining. Setters mark the transform dirty, and the next query or
 * visit rebuilds it; child order is likewise sorted when drawing needs it. Entering goes from
 * parent to children and resumes work, leaving goes from children to parent and pauses it, and
 * cleanup drops it. An attached body hears of moves, scene entry and exit, and detachment.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/NodeBody.h"

namespace eng {

namespace {
// Children of equal z-order draw in the order they were added (or last re-ordered).
unsigned g_arrivalCounter = 0;

constexpr float kPi = 3.14159265358979323846f;
float radians(float degrees) { return degrees * kPi / 180.0f; }

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }

// Runs fn on a retained copy of the children, so that fn may add or remove children.
template <typename Fn>
void forEachChildSafely(const std::vector<Node*>& children, Node* parent, Fn fn) {
    // The copy fixes which children are called: one added by fn is not in it, and one that an
    // earlier call moved out of this parent is skipped by the parent check. The retain keeps such
    // a removed child alive until the loop is over.
    if (children.empty()) return;
    std::vector<Node*> copy = children;
    for (Node* c : copy) c->retain();
    for (Node* c : copy)
        if (c->getParent() == parent) fn(c);
    for (Node* c : copy) c->release();
}
} // namespace

Node::Node() : _anchorPoint(0, 0) {}

Node* Node::create() { return createRef<Node>(); }

bool Node::init() { return true; }

// Children are released without exit callbacks. Their parent pointer is cleared first, because a
// child retained elsewhere outlives this node and would otherwise point at freed memory. The
// managers are then told to forget this address, since scheduled callbacks may capture it.
Node::~Node() {
    for (Node* c : _children) {
        c->_parent = nullptr;
        c->release();
    }
    _children.clear();
    Director* d = Director::getInstance();
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->removeTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    if (_body) {
        _body->onDetached();
        _body->release();
        _body = nullptr;
        _physicsBody = nullptr;
    }
}

// --- transform ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    // An unchanged position returns before the body is notified, so repeated calls with the same
    // value cost nothing.
    if (_position == p) return;
    _position = p;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& a) {
    if (_anchorPoint == a) return;
    _anchorPoint = a;
    markTransformDirty();
}

// Turns the anchor from a fraction of the content size into node units: (0.5, 0.5) on a 100 x 50
// node gives (50, 25). A zero size gives (0, 0) whatever the anchor.
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorForPosition == ignore) return;
    _ignoreAnchorForPosition = ignore;
    markTransformDirty();
}

// The size matters to the transform because the anchor is a fraction of it: resizing moves the
// pivot in node units.
void Node::setContentSize(const Size& s) {
    if (_contentSize == s) return;
    _contentSize = s;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    if (_scaleX == sx && _scaleY == sy) return;
    _scaleX = sx;
    _scaleY = sy;
    transformChanged();
}

// Passes the other axis unchanged to the two-value setter, which does the comparison and tells the
// body.
void Node::setScaleX(float sx) { setScale(sx, _scaleY); }
void Node::setScaleY(float sy) { setScale(_scaleX, sy); }

void Node::setRotation(float degrees) {
    if (_rotation == degrees) return;
    _rotation = degrees;
    transformChanged();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

// Used for position, scale and rotation, the changes the body must follow. Anchor, size and skew
// changes call markTransformDirty instead, which leaves the body alone.
void Node::transformChanged() {
    _transformDirty = true;
    if (_body) _body->onNodeTransformChanged();
}

void Node::setPositionFromPhysics(const Vec2& worldPosition) {
    // The body sits at the node's anchor; a node placed by its corner keeps its corner there.
    Vec2 p = _parent ? _parent->convertToNodeSpace(worldPosition) : worldPosition;
    // The inverse of what getNodeToParentTransform does: there the anchor offset is added to the
    // position of such a node, so here it is taken off.
    if (_ignoreAnchorForPosition) p -= getAnchorPointInPoints();
    if (_position == p) return;
    _position = p;
    _transformDirty = true;  // and no word to the body: it is where the node now is
}

AffineTransform Node::getNodeToParentTransform() const {
    // The cached matrix is mutable so that this const getter can refill it. Code that changes an
    // input must therefore set the dirty flag, or the old matrix keeps being returned.
    if (!_transformDirty) return _transform;
    // parent <- translate(position [+ anchor when positioned by the corner]) · rotate · scale
    //           · skew · translate(-anchor)
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 t = _position;
    if (_ignoreAnchorForPosition) t += ap;

    // A point maps to (a*x + c*y + tx, b*x + d*y + ty). At 90 degrees and scale 1, a = 0, b = -1,
    // c = 1 and d = 0, so (1, 0) becomes (0, -1).
    AffineTransform m;
    const float r = radians(_rotation);
    const float c = std::cos(r), s = std::sin(r);
    // Clockwise rotation in y-up space: (1, 0) turns towards (0, -1).
    m.a = c * _scaleX;
    m.b = -s * _scaleX;
    m.c = s * _scaleY;
    m.d = c * _scaleY;
    if (_skewX != 0 || _skewY != 0) {
        AffineTransform skew{1, std::tan(radians(_skewY)), std::tan(radians(_skewX)), 1, 0, 0};
        m = m * skew;
    }
    // Chooses the translation so that the anchor lands on t. With anchor point (50, 25), position
    // (200, 100), scale 2 and no rotation or skew, tx = 200 - 100 = 100 and ty = 100 - 50 = 50;
    // the anchor then maps to 2 * 50 + 100 = 200 and 2 * 25 + 50 = 100. It comes after the skew
    // because it needs the final a to d.
    m.tx = t.x - (m.a * ap.x + m.c * ap.y);
    m.ty = t.y - (m.b * ap.x + m.d * ap.y);
    _transform = m;
    _transformDirty = false;
    return m;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the point passes through the nearest parent
    // first and the root last. The product is not cached, so each call walks the whole chain. For
    // a node without a parent, world space is simply its parent space.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Recomputed up the parent chain instead of reading _displayedOpacity, which is as old as the last
// visit.
uint8_t Node::getDisplayedOpacity() const {
    // From the root down, rounded as a visit rounds it.
    if (!_parent) return _opacity;
    // Adding 127 before dividing rounds to nearest: 128 under 199 is (25472 + 127) / 255 = 100,
    // where plain division gives 99. A parent at 255 leaves the value unchanged.
    return static_cast<uint8_t>((static_cast<unsigned>(_parent->getDisplayedOpacity()) * _opacity + 127) / 255);
}

// --- tree --------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : -1); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : -1); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        logWarning("addChild: no node to add");
        return;
    }
    // The add may be refused, so the name is set just when this call attached the child. A child
    // that was already here keeps its old name.
    const bool free = child->_parent == nullptr;
    addChild(child, localZOrder, child->_tag);
    if (free && child->_parent == this) child->_name = name;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        logWarning("addChild: no node to add");
        return;
    }
    // Having one parent at most also means a child is listed once, which removeChild and the
    // reference counting rely on.
    if (child->_parent) {
        logWarning("addChild: the %s already has a parent; it is left where it is", child->describe().c_str());
        return;
    }
    // Walks from this node to the root, so it catches both adding a node to itself and adding an
    // ancestor. Either would make a loop that the parent walks never leave.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            logWarning("addChild: a node cannot be added under itself");
            return;
        }
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_tag = tag;
    child->_orderOfArrival = ++g_arrivalCounter;
    _children.push_back(child);
    _childrenDirty = true;
    // A child joining a running parent catches up at once. If the parent's transition is still
    // under way, the second call is left to the parent's own onEnterTransitionDidFinish.
    if (_running) {
        child->onEnter();
        if (_enterTransitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Out of the list first: whatever onExit does, the child is removed once.
    _children.erase(it);
    // The parent pointer stays set through the exit and cleanup callbacks, so getScene and
    // getParent still work inside them. Release comes last because it may delete the child. With
    // cleanup false, actions and timers stay registered but paused, and resume when the node
    // enters again.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before callbacks run. A callback that removes one of these children
    // finds nothing and cannot release it twice, and a child added by a callback goes into the new
    // list and stays.
    children.swap(_children);
    for (Node* c : children) {
        if (c->_running) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (cleanup) c->cleanup();
        c->_parent = nullptr;
        c->release();
    }
}

// Looks at direct children and returns the first match in current list order, which sorting can
// change. Untagged children have tag -1, so searching for -1 finds one of them.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

// Tests just the topmost node, so a tree not yet placed under a scene gives null.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    if (_parent) {
        // A new arrival number puts the node after siblings already at that z-order. With A and B
        // both at 0, moving A to 1 and back to 0 leaves A drawn after B.
        _orderOfArrival = ++g_arrivalCounter;
        _parent->_childrenDirty = true;
    }
}

void Node::sortChildrenIfNeeded() {
    if (!_childrenDirty) return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

// --- lifecycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so that a child added from a callback is entered by
    // addChild. The check in the loop skips a child that was entered that way during this pass.
    _running = true;
    _enterTransitionFinished = false;
    resume();
    if (_body) _body->onNodeEnteredScene(getScene());
    forEachChildSafely(_children, this, [](Node* c) {
        if (!c->_running) c->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    _enterTransitionFinished = true;
    forEachChildSafely(_children, this, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(_children, this, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Children leave while this node is still running and its body still in the scene, the reverse
    // of onEnter.
    forEachChildSafely(_children, this, [](Node* c) {
        if (c->_running) c->onExit();
    });
    pause();
    _running = false;
    _enterTransitionFinished = false;
    if (_body) _body->onNodeExitedScene();
}

// Works whether or not the node is running. The node stays usable, and new actions or timers can
// be added afterwards.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely(_children, this, [](Node* c) { c->cleanup(); });
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logWarning("runAction: no action to run on the %s", describe().c_str());
        return nullptr;
    }
    // Passing the paused state lets an action be started before the node enters a scene: it waits
    // until onEnter resumes it.
    actions().addAction(action, this, _paused);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
    // The target check keeps one node from stopping an action that runs on another.
    if (action && action->getTarget() == this) actions().removeAction(action);
}
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// --- timers ------------------------------------------------------------------------------

void Node::schedule(const TimerCallback& cb, const std::string& key) { schedule(cb, 0, REPEAT_FOREVER, 0, key); }

void Node::schedule(const TimerCallback& cb, float interval, const std::string& key) {
    schedule(cb, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const TimerCallback& cb, float interval, unsigned repeat, float delay, const std::string& key) {
    if (!cb) {
        logWarning("schedule: no callback for \"%s\"", key.c_str());
        return;
    }
    scheduler().schedule(cb, this, interval, repeat, delay, _paused, key);
}

// Zero extra repeats means a single call, made after the delay.
void Node::scheduleOnce(const TimerCallback& cb, float delay, const std::string& key) { schedule(cb, 0, 0, delay, key); }

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures this node without retaining it, so the destructor's removeTarget is
    // what keeps it from being called on a dead node.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, _paused);
    _updateScheduled = true;
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
    _updateScheduled = false;
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
    _updateScheduled = false;
}

void Node::update(float) {}

void Node::pause() {
    // The flag is kept beside the managers' own state because actions and timers added later are
    // registered with it.
    _paused = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

void Node::pauseRecursively() {
    pause();
    forEachChildSafely(_children, this, [](Node* c) { c->pauseRecursively(); });
}

// --- physics -----------------------------------------------------------------------------

void Node::attachBody(NodeBody* body, PhysicsBody* asItself) {
    // Attaching the current body again is a no-op. A body owned by another node is refused before
    // anything changes, so the present body stays attached.
    if (body == _body) return;
    if (body && body->getNode()) {
        logWarning("setPhysicsBody: the body already belongs to another node");
        return;
    }
    if (_body) {
        // The fields are cleared before the old body is notified, so its callbacks see a node
        // without a body. Release is last, as it may destroy the body.
        NodeBody* old = _body;
        _body = nullptr;
        _physicsBody = nullptr;
        if (_running) old->onNodeExitedScene();
        old->onDetached();
        old->release();
    }
    if (body) {
        // Retained before its callbacks run. On a node that is not running, the scene notification
        // comes later, from onEnter.
        body->retain();
        _body = body;
        _physicsBody = asItself;
        body->onAttached(this);
        if (_running) body->onNodeEnteredScene(getScene());
    }
}

// --- drawing -----------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hiding a node hides its whole subtree, since the children are reached from here alone.
    if (!_visible) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const uint8_t opacity = static_cast<uint8_t>((static_cast<unsigned>(parentOpacity) * _opacity + 127) / 255);
    _displayedOpacity = opacity;
    // Must come before the loops: the first one stops at the first child with z-order 0 or more,
    // so the negative ones have to be in front. With z-orders -1, 0 and 2, the child at -1 is
    // drawn, then this node, then those at 0 and 2.
    sortChildrenIfNeeded();
    // Drawing runs no game code, so the children cannot change under this loop.
    std::size_t i = 0;
    const std::size_t n = _children.size();
    for (; i < n && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < n; ++i) _children[i]->visit(renderer, world, opacity);
}

// A plain node has nothing of its own to draw; it still groups and transforms its children.
void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

} // namespace eng
