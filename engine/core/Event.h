#pragma once
// Events handed to listeners.
#include "engine/base/Geometry.h"

namespace eng {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // No listener after the current one receives the event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for a fixed-priority listener).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* n) { _currentTarget = n; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode code) : Event(Type::TOUCH), _code(code) {}
    EventCode getEventCode() const { return _code; }

private:
    EventCode _code;
};

class EventKeyboard : public Event {
public:
    // Only the keys the game and the hosts use have names; any other code passes through.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,  // the phone's back key; Esc and Backspace on the desktop
        KEY_ESCAPE = 6,
        KEY_MENU = 15,
        KEY_SPACE = 59,
        KEY_ENTER = 35,
    };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

} // namespace eng
