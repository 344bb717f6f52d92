#pragma once
// Delivers touches and keys to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then listeners tied to nodes, the
// node drawn on top first (several listeners of one node in the order they were added), then
// fixed-priority listeners above 0. A node's listeners are paused while the node is paused or
// not in the running scene.
//
// Touches are one by one: a listener that claims a touch in onTouchBegan gets its moved,
// ended and cancelled events; a claiming listener that swallows ends the offer. Listeners may
// be added or removed from inside a callback; one added during a delivery is not offered
// that event.
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace eng {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener. A node that keeps one listener of each kind (a layer) loses its
    // earlier listener of the same kind. A listener already registered is refused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;
    std::size_t listenerCount() const { return _listeners.size(); }

    // Delivery. runningScene decides which node listeners are live.
    void dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location, Node* runningScene);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed, Node* runningScene);
    // Drops every touch in progress without telling its listeners (the screen is changing).
    void forgetTouches();
    bool hasTouchInProgress() const { return !_touches.empty(); }

private:
    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimers;
    };
    bool isLive(const EventListener* l, const Node* runningScene) const;
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, Node* runningScene) const;
    void deliverToClaimers(EventTouch::EventCode code, TouchState& state, Node* runningScene);
    void unregister(EventListener* l);

    std::vector<EventListener*> _listeners;  // registration order, each retained
    std::unordered_map<int, TouchState> _touches;
    unsigned _nextOrder = 0;
};

} // namespace eng
