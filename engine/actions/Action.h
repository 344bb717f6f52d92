#pragma once
// Actions change a node over time. create() functions return autoreleased actions, as nodes
// do; running one (Node::runAction) retains it until it is done or stopped.
//
// Time: an action run during a frame, before that frame's action pass (from input), takes a
// first step of time 0 in that pass, showing its start; run later in the frame (from an
// action, an update or a timer), its first step is in the next frame. Either way its time
// counts from the next frame, so an action of duration d run in frame N ends in frame
// N + d·60 at 60 frames a second. An action run between frames (by a test, say) counts the
// very next frame's dt and ends d·60 frames later. Composite actions hand exact times to their
// parts, so a sequence gives the time one part leaves over to the next in the same frame and
// instant parts (calls, show, hide, remove-self) run in the frame they are reached.
#include <cstdint>

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Durations summed frame by frame land a hair either side of the exact value; an action
// within this much of its end counts as ended.
inline constexpr double kActionTimeSlack = 1e-5;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action starts on a node (by runAction, or by a composite reaching it).
    virtual void startWithTarget(Node* target) { _target = target; }
    // Called when the action ends or is stopped; afterwards the target is null.
    virtual void stop() { _target = nullptr; }
    // One frame more: dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;

private:
    friend class ActionManager;
    uint64_t _frameAdded = 0;
    bool _managed = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    // Brings the action to `seconds` after its start; at its duration it is complete.
    // Composites drive their parts through this, with exact times.
    virtual void advanceTo(double seconds) = 0;

protected:
    float _duration = 0;
};

// An action that lasts a while; subclasses implement update(t) with t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override { advanceTo(_elapsed + dt); }
    bool isDone() const override { return _elapsed + kActionTimeSlack >= _duration; }
    void advanceTo(double seconds) override;
    double getElapsed() const { return _elapsed; }

protected:
    bool initWithDuration(float duration);
    // t = 1 exactly at the end, so an action always lands on its final value.
    virtual void update(float t) {}
    double _elapsed = 0;
};

// An action that happens at once, the first time it is stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float) override { advanceTo(0); }
    bool isDone() const override { return _done; }
    void advanceTo(double) override;

protected:
    virtual void execute() = 0;
    bool _done = false;
};

} // namespace eng
