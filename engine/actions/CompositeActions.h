#pragma once
// Actions made of actions: one after another, all together, a number of times, for ever.
//
// A Sequence hands the time one part leaves over to the next in the same frame: a call after
// a 0.5 s move runs in the frame the move ends, and several calls in a row run in order in
// that same frame. If a part stops the sequence (or removes its node with cleanup), the parts
// after it do not run.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Sequence : public ActionInterval {
public:
    // Null entries are left out (a trailing null, the habit of some code, silently).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double seconds) override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _starts;  // start time of each part
    std::size_t _current = 0;
    bool _currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double seconds) override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void advanceTo(double seconds) override;

protected:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1, _count = 0;
    bool _innerStarted = false;
};

// Never done; stopped only by stopping it (or its node). A body of zero length runs once a
// frame rather than for ever within one frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<FiniteTimeAction> _inner;
    double _inCycle = 0;
};

} // namespace eng
