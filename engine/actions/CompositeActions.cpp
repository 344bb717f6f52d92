/*
 * Drives the parts of a composite through startWithTarget(), advanceTo() and stop(), in that order
 * for each run of a part. The composite's elapsed time is converted to the part's own time, and a
 * part that finishes gets exactly its duration, so it lands on its final value. After each
 * advanceTo() on a part the composite looks at its own _target, since the part may have stopped
 * it; going on would then touch parts that are already stopped. Starting a composite again resets
 * its progress.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& in, const char* who) {
    std::vector<FiniteTimeAction*> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i]) out.push_back(in[i]);
        else if (i + 1 != in.size()) logWarning("%s: a missing action was left out", who);
    }
    return out;
}
} // namespace

// --- Sequence -----------------------------------------------------------------------------
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createRef<Sequence>(withoutNulls(actions, "Sequence"));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double t = 0;
    for (FiniteTimeAction* a : actions) {
        _actions.emplace_back(a);
        // Parts of 0.5, 0 and 0.25 s get the starts 0, 0.5 and 0.5, and the sequence lasts 0.75 s.
        _starts.push_back(t);
        t += a->getDuration();
    }
    return initWithDuration(static_cast<float>(t));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Finished parts were stopped in advanceTo() and later ones never started, so at most the
    // current part needs stopping.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::advanceTo(double seconds) {
    _elapsed = seconds;
    while (_current < _actions.size()) {
        FiniteTimeAction* part = _actions[_current].get();
        if (!_currentStarted) {
            part->startWithTarget(_target);
            _currentStarted = true;
        }
        // With parts of 0.5 and 0.25 s, a call at 0.6 s completes the first, loops, and brings the
        // second to 0.1 s. The slack can end a part a hair early, which makes the next local time
        // slightly negative; the clamp below turns that into 0.
        const double local = seconds - _starts[_current];
        const bool finishes = local + kActionTimeSlack >= part->getDuration();
        part->advanceTo(finishes ? part->getDuration() : std::max(0.0, local));
        if (!_target) return;  // the part stopped this sequence
        if (!finishes) return;
        part->stop();
        ++_current;
        _currentStarted = false;
    }
}

// --- Spawn --------------------------------------------------------------------------------
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createRef<Spawn>(withoutNulls(actions, "Spawn"));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        _actions.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    _finished.assign(_actions.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), false);
    for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // Parts that ended before the longest one were stopped when they finished and must not be
    // stopped a second time.
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::advanceTo(double seconds) {
    _elapsed = seconds;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* part = _actions[i].get();
        // The parts share the spawn's start, so its time is theirs too. With parts of 0.2 and 0.5
        // s, a call at 0.3 s gives the first 0.2 and marks it finished, and gives the second 0.3.
        const bool finishes = seconds + kActionTimeSlack >= part->getDuration();
        part->advanceTo(finishes ? part->getDuration() : seconds);
        if (!_target) return;
        if (finishes) {
            part->stop();
            _finished[i] = true;
        }
    }
}

// --- Repeat -------------------------------------------------------------------------------
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logWarning("Repeat: no action to repeat");
        return nullptr;
    }
    return createRef<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    _inner = action;
    _times = times;
    // Zero times gives a zero duration: the action is done at its first step and the inner action
    // never starts.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _count = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    ActionInterval::stop();
}

void Repeat::advanceTo(double seconds) {
    _elapsed = seconds;
    const double d = _inner->getDuration();
    while (_count < _times) {
        if (!_innerStarted) {
            _inner->startWithTarget(_target);
            _innerStarted = true;
        }
        // Time within the current round. For rounds of 0.5 s, a call at 1.2 s from the start
        // completes two rounds, then brings the third to 0.2 s.
        const double local = seconds - d * _count;
        const bool finishes = local + kActionTimeSlack >= d;
        _inner->advanceTo(finishes ? d : std::max(0.0, local));
        if (!_target) return;
        if (!finishes) return;
        _inner->stop();
        ++_count;
        _innerStarted = false;
    }
}

// --- RepeatForever ------------------------------------------------------------------------
RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        logWarning("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createRef<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inCycle = 0;
    // Started here at once, and again right after each round, so stop() needs no flag to know
    // whether the inner action is running.
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inCycle += dt;
    const double d = _inner->getDuration();
    for (;;) {
        const bool finishes = _inCycle + kActionTimeSlack >= d;
        _inner->advanceTo(finishes ? d : _inCycle);
        if (!_target) return;
        if (!finishes) return;
        _inner->stop();
        // The excess goes into the next round, so rounds do not drift: 0.6 s into a 0.5 s round
        // leaves 0.1. A round ended by the slack would leave a tiny negative time, hence the
        // clamp.
        _inCycle = std::max(0.0, _inCycle - d);
        _inner->startWithTarget(_target);
        if (d <= 0) return;
    }
}

} // namespace eng
