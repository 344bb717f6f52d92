#pragma once
// Actions that happen at once: calls, show, hide, remove-self, place.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);

protected:
    void execute() override;
    std::function<void()> _fn;
};

// A call that is handed the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);

protected:
    void execute() override;
    std::function<void(Node*)> _fn;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

// Removes the node from its parent; with cleanup (the default) its actions and timers stop,
// so nothing after this in a sequence runs.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        _cleanup = cleanup;
        return true;
    }

protected:
    void execute() override;
    bool _cleanup = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        _position = position;
        return true;
    }

protected:
    void execute() override;
    Vec2 _position;
};

} // namespace eng
