/*
 * Offers touches and keys to registered listeners in a fixed order and remembers which of them
 * claimed each touch. _listeners holds the registered listeners, and _touches maps a touch id to
 * its Touch and its claimers. For a new touch or a key, ordered picks the live listeners and sorts
 * them; later events of a touch go straight to its claimers. Callbacks may add or remove listeners
 * and may start or forget touches, so delivery works on retained copies and asks isLive again
 * before each call.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace eng {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logWarning("addEventListenerWithSceneGraphPriority: a listener and a node are needed");
        return;
    }
    // A listener has one node, one priority and one order number, so a second registration would
    // overwrite the first and list it twice.
    if (listener->_registered) {
        logWarning("addEventListener: the listener is already registered");
        return;
    }
    if (node->keepsOneListenerOfEachKind()) {
        // The matches are gathered first because unregister erases from _listeners, which would
        // break a loop still walking it. The other removal methods do the same.
        std::vector<EventListener*> same;
        for (EventListener* l : _listeners)
            if (l->_node == node && l->_type == listener->_type) same.push_back(l);
        for (EventListener* l : same) unregister(l);
    }
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    // Priority 0 is what marks a scene graph listener when ordered sorts, which is why the
    // fixed-priority method refuses it.
    listener->_fixedPriority = 0;
    listener->_order = ++_nextOrder;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        logWarning("addEventListenerWithFixedPriority: priority 0 is the scene graph's; use 1 or -1");
        return;
    }
    if (listener->_registered) {
        logWarning("addEventListener: the listener is already registered");
        return;
    }
    listener->retain();
    listener->_registered = true;
    // With no node, isLive skips the tests on the running scene, so the listener works in
    // whichever scene is shown.
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_order = ++_nextOrder;
    _listeners.push_back(listener);
}

void EventDispatcher::unregister(EventListener* l) {
    auto it = std::find(_listeners.begin(), _listeners.end(), l);
    if (it == _listeners.end()) return;
    // The reference taken at registration is given up last, since that release may destroy the
    // listener. The cleared flag makes isLive reject it in a delivery already under way, and
    // leaving the claimers keeps it out of later events of its touches.
    _listeners.erase(it);
    l->_registered = false;
    l->_node = nullptr;  // the node may be on its way out
    for (auto& [id, state] : _touches) {
        auto& c = state.claimers;
        c.erase(std::remove_if(c.begin(), c.end(), [l](const RefPtr<EventListener>& p) { return p.get() == l; }),
                c.end());
    }
    l->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->_registered) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    std::vector<EventListener*> mine;
    for (EventListener* l : _listeners)
        if (l->_node == node) mine.push_back(l);
    for (EventListener* l : mine) unregister(l);
    if (recursive)
        for (Node* c : node->getChildren()) removeEventListenersForTarget(c, true);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> them;
    for (EventListener* l : _listeners)
        if (l->_type == type) them.push_back(l);
    for (EventListener* l : them) unregister(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = _listeners;
    for (EventListener* l : all) unregister(l);
    // unregister empties the claimer lists but leaves the touches themselves, which would still
    // count as in progress.
    _touches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    // Only listeners registered now are flagged; they keep their place in the order, and one added
    // to the node later is not paused by this call.
    for (EventListener* l : _listeners)
        if (l->_node == node) l->_paused = true;
    if (recursive)
        for (Node* c : node->getChildren()) pauseEventListenersForTarget(c, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l : _listeners)
        if (l->_node == node) l->_paused = false;
    if (recursive)
        for (Node* c : node->getChildren()) resumeEventListenersForTarget(c, true);
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    std::vector<EventListener*> out;
    for (EventListener* l : _listeners)
        if (l->_node == node) out.push_back(l);
    return out;
}

// Decides whether a listener may be called right now. A node's listener also needs its node
// running, not paused, and under runningScene as its topmost parent; with a null runningScene no
// node listener passes.
bool EventDispatcher::isLive(const EventListener* l, const Node* runningScene) const {
    if (!l->_registered || !l->_enabled || l->_paused) return false;
    if (!l->_node) return true;
    const Node* n = l->_node;
    if (!n->isRunning() || n->isPaused()) return false;
    while (n->getParent()) n = n->getParent();
    return n == runningScene;
}

namespace {
// Numbers the nodes in the order they are drawn, so that "on top" can be compared.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, unsigned>& wanted, unsigned& counter) {
    const std::vector<Node*>& children = node->getChildrenInDrawOrder();
    std::size_t i = 0;
    // Children with a negative z-order are drawn before their parent, the others after it. If a
    // node and its children at z -1 and z 2 are all wanted, the child at -1 gets 1, the node 2 and
    // the child at 2 gets 3. This relies on the draw order listing negative children first.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], wanted, counter);
    auto it = wanted.find(node);
    if (it != wanted.end()) it->second = ++counter;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], wanted, counter);
}
} // namespace

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type, Node* runningScene) const {
    std::vector<EventListener*> live;
    std::unordered_map<const Node*, unsigned> drawIndex;
    for (EventListener* l : _listeners) {
        if (l->_type != type || !isLive(l, runningScene)) continue;
        live.push_back(l);
        if (l->_node) drawIndex.emplace(l->_node, 0);
    }
    // The walk over the whole scene is skipped when only fixed-priority listeners are live.
    if (!drawIndex.empty() && runningScene) {
        unsigned counter = 0;
        numberInDrawOrder(runningScene, drawIndex, counter);
    }
    // Priority -5 falls in band 0, a node's listener in band 1 and priority 3 in band 2. Listeners
    // at -1, 5, -2 and one on a node are thus called in the order -2, -1, node, 5.
    auto band = [](const EventListener* l) { return l->_fixedPriority < 0 ? 0 : (l->_fixedPriority == 0 ? 1 : 2); };
    std::stable_sort(live.begin(), live.end(), [&](const EventListener* a, const EventListener* b) {
        if (band(a) != band(b)) return band(a) < band(b);
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        // The higher number was drawn later and lies on top, so it comes first.
        if (a->_node && b->_node && a->_node != b->_node) return drawIndex[a->_node] > drawIndex[b->_node];
        return a->_order < b->_order;
    });
    // The result retains its listeners, so one that is removed by a callback stays valid until the
    // delivery ends.
    return std::vector<RefPtr<EventListener>>(live.begin(), live.end());
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location, Node* runningScene) {
    if (code == EventTouch::EventCode::BEGAN) {
        // A touch that begins again without having ended (a lost event) is cancelled first.
        if (_touches.count(touchId)) dispatchTouch(EventTouch::EventCode::CANCELLED, touchId, location, runningScene);
        TouchState& state = _touches[touchId];
        state.touch = RefPtr<Touch>(new Touch(touchId));
        state.touch->release();  // the RefPtr holds the only reference
        state.touch->begin(location);
        // This reference keeps the touch alive through the callbacks and also identifies it: the
        // same id may be forgotten and begun again meanwhile.
        RefPtr<Touch> touch = state.touch;
        EventTouch event(code);
        for (const RefPtr<EventListener>& ref : ordered(EventListener::Type::TOUCH_ONE_BY_ONE, runningScene)) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
            // An earlier callback may have removed, disabled or paused this listener since the
            // list was made.
            if (!isLive(l, runningScene) || !l->onTouchBegan) continue;
            event.setCurrentTarget(l->getAssociatedNode());
            // The handler is copied, so the callback may replace or clear it while it runs.
            auto began = l->onTouchBegan;
            const bool claimed = began(touch.get(), &event);
            // Looked up afresh after each callback, because the callback may have erased the entry
            // that state refers to.
            auto it = _touches.find(touchId);
            if (it == _touches.end() || it->second.touch.get() != touch.get()) return;  // forgotten meanwhile
            // A listener that removed itself during its own callback gets no claim, even if it
            // returned true.
            if (claimed && l->isRegistered()) it->second.claimers.emplace_back(l);
            // Swallowing counts only together with a claim, while stopPropagation ends the offer
            // either way.
            if ((claimed && l->isSwallowTouches()) || event.isStopped()) break;
        }
        // A touch that nobody claimed is dropped, so its later events end at the lookup below.
        auto it = _touches.find(touchId);
        if (it != _touches.end() && it->second.claimers.empty()) _touches.erase(it);
        return;
    }
    auto it = _touches.find(touchId);
    if (it == _touches.end()) return;
    it->second.touch->moveTo(location);
    TouchState state = it->second;  // a copy: callbacks may change the table
    // An ended or cancelled touch leaves the table before its callbacks run, so one of them may
    // begin a new touch with the same id without cancelling this one.
    if (code != EventTouch::EventCode::MOVED) _touches.erase(it);
    deliverToClaimers(code, state, runningScene);
}

void EventDispatcher::deliverToClaimers(EventTouch::EventCode code, TouchState& state, Node* runningScene) {
    EventTouch event(code);
    // Swallowing plays no part here: the claimers are called in the order they claimed, until one
    // stops the event. A claimer that is not live at this moment misses the event, even an ended
    // one.
    for (const RefPtr<EventListener>& ref : state.claimers) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        if (!isLive(l, runningScene)) continue;
        std::function<void(Touch*, Event*)> fn;
        switch (code) {
            case EventTouch::EventCode::MOVED: fn = l->onTouchMoved; break;
            case EventTouch::EventCode::ENDED: fn = l->onTouchEnded; break;
            case EventTouch::EventCode::CANCELLED: fn = l->onTouchCancelled; break;
            // A beginning touch is offered by dispatchTouch itself; here fn would stay empty and
            // the claimer be skipped.
            case EventTouch::EventCode::BEGAN: break;
        }
        if (!fn) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        fn(state.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed, Node* runningScene) {
    EventKeyboard event(code, pressed);
    // Keys have no claims: press and release are separate deliveries, each offered in full order
    // until a listener stops it, so a release can reach a listener that never had the press.
    for (const RefPtr<EventListener>& ref : ordered(EventListener::Type::KEYBOARD, runningScene)) {
        auto* l = static_cast<EventListenerKeyboard*>(ref.get());
        if (!isLive(l, runningScene)) continue;
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!fn) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        fn(code, &event);
        if (event.isStopped()) break;
    }
}

// Later moved, ended or cancelled events with these ids find no entry and are ignored. A beginning
// touch still being offered stops at its next lookup.
void EventDispatcher::forgetTouches() { _touches.clear(); }

} // namespace eng
