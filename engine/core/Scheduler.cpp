/*
 * Calls timers and per-frame updates for their targets, skipping paused ones. Vectors own the
 * entries and fix the calling order, while hash indexes beside them find an entry by target and
 * key. Removing an entry marks it dead and takes it out of its index; compact frees it, at once
 * when idle or at the end of a running update. Entries carry the frame they were scheduled in and
 * are skipped in that frame, so beginFrame has to come before update.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Float durations summed frame by frame land a hair either side of the exact value; a timer
// due within this much counts as due, so 30 frames of 1/60 s make half a second.
constexpr double kDueSlack = 1e-5;
} // namespace

Scheduler::~Scheduler() {
    for (Timer* t : _timers) delete t;
    for (Update* u : _updates) delete u;
    for (Update* u : _pendingUpdates) delete u;
}

// try_emplace leaves a known target alone, so neither its pause state nor its timer count is
// reset.
void Scheduler::noteTarget(const void* target, bool paused) { _targets.try_emplace(target, TargetInfo{paused, 0}); }

void Scheduler::schedule(const Callback& cb, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    noteTarget(target, paused);
    Timer* t;
    auto it = _timerIndex.find({target, key});
    if (it != _timerIndex.end()) {
        t = it->second;
        // The reused Timer keeps its place in the calling order; the new generation tells a
        // runTimer call already inside this timer to stop.
        ++t->generation;
    } else {
        t = new Timer();
        t->target = target;
        t->key = key;
        _timers.push_back(t);
        _timerIndex.emplace(TimerKey{target, key}, t);
        ++_targets[target].liveTimers;
    }
    t->callback = cb;
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->repeat = repeat;
    t->timesFired = 0;
    t->elapsed = 0;
    t->frameScheduled = _frame;
}

// Leaves the dead Timer in _timers, so loops over that vector stay valid; callers must see that
// compact runs later. The key is free at once, and scheduling it again before the sweep makes a
// new Timer.
void Scheduler::killTimer(Timer* t) {
    t->dead = true;
    t->callback = nullptr;  // a running callback runs from a copy, so this is safe
    _timerIndex.erase({t->target, t->key});
    auto it = _targets.find(t->target);
    if (it != _targets.end() && it->second.liveTimers > 0) --it->second.liveTimers;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto it = _timerIndex.find({target, key});
    if (it == _timerIndex.end()) return;
    killTimer(it->second);
    // During a pass, update and runTimer still hold pointers into these entries, so the sweep
    // waits for the end of update.
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return _timerIndex.count({target, key}) != 0;
}

void Scheduler::scheduleUpdate(const Callback& cb, const void* target, int priority, bool paused) {
    noteTarget(target, paused);
    if (_updateIndex.count(target)) return;
    Update* u = new Update();
    u->target = target;
    u->priority = priority;
    u->callback = cb;
    u->frameScheduled = _frame;
    _updateIndex.emplace(target, u);
    // Inserting in the middle of the list being walked would shift it; an update scheduled
    // during a pass would not run in it anyway, so it takes its place when the pass ends.
    _pendingUpdates.push_back(u);
    if (!_updating) compact();
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = _updateIndex.find(target);
    if (it == _updateIndex.end()) return;
    it->second->dead = true;
    it->second->callback = nullptr;
    _updateIndex.erase(it);
    if (!_updating) compact();
}

bool Scheduler::hasUpdate(const void* target) const { return _updateIndex.count(target) != 0; }

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto info = _targets.find(target);
    // The live count spares a walk over all timers for a target that has none.
    if (info != _targets.end() && info->second.liveTimers > 0) {
        for (Timer* t : _timers)
            if (!t->dead && t->target == target) killTimer(t);
        if (!_updating) compact();
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (Timer* t : _timers)
        if (!t->dead) killTimer(t);
    for (auto& [target, u] : _updateIndex) {
        u->dead = true;
        u->callback = nullptr;
    }
    _updateIndex.clear();
    if (!_updating) compact();
}

void Scheduler::removeTarget(const void* target) {
    // This has to come before the erase: the timer count in the target's entry decides whether its
    // timers are looked for.
    unscheduleAllForTarget(target);
    _targets.erase(target);
}

// An unknown target gets an entry here, so a pause set before its first schedule holds and that
// call's paused argument is ignored.
void Scheduler::pauseTarget(const void* target) { _targets[target].paused = true; }
void Scheduler::resumeTarget(const void* target) { _targets[target].paused = false; }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

// Adds dt to the timer's clock and fires once per period that fits. With delay 1, interval 0.5 and
// dt 1.6, the callback gets 1.0, then 0.5, and 0.1 stays on the clock.
void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    const unsigned generation = t.generation;
    for (;;) {
        const bool delayed = t.timesFired == 0 && t.delay > 0;
        const double due = delayed ? t.delay : t.interval;
        const bool everyFrame = !delayed && t.interval <= 0;
        if (!everyFrame && t.elapsed + kDueSlack < due) return;

        float passed;
        if (everyFrame) {
            passed = static_cast<float>(t.elapsed);
            t.elapsed = 0;
        } else {
            passed = static_cast<float>(due);
            // A call made within the slack is slightly early; the clamp keeps the remainder from
            // going negative.
            t.elapsed = std::max(0.0, t.elapsed - due);
        }
        ++t.timesFired;
        // The first call is not a repeat: with repeat 2, the third call makes timesFired 3 and is
        // the last.
        const bool last = t.repeat != REPEAT_FOREVER && t.timesFired > t.repeat;
        Callback cb = t.callback;  // the callback may replace or drop itself while it runs
        cb(passed);
        // The Timer can still be read after its callback killed it, because compact does not run
        // during the pass.
        if (t.dead) return;
        if (t.generation != generation) return;  // rescheduled from inside: its new clock starts
        // Killed only after the callback, so the key still counts as scheduled during the last
        // call, and a callback that reschedules itself has already left above.
        if (last) {
            killTimer(&t);
            return;
        }
        // An every-frame timer is always due and would loop here without end; a target paused by
        // its own callback gets no further catch-up calls.
        if (everyFrame || isTargetPaused(t.target)) return;
    }
}

void Scheduler::update(float dt) {
    _updating = true;
    // Walked by index, as is the timer loop below: a callback can schedule a timer and make that
    // vector reallocate, which would break iterators.
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        Update* u = _updates[i];
        if (u->dead || u->frameScheduled == _frame || isTargetPaused(u->target)) continue;
        // Runs from a copy, because unscheduling the update from inside clears u->callback.
        Callback cb = u->callback;
        cb(dt);
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->dead || t->frameScheduled == _frame || isTargetPaused(t->target)) continue;
        runTimer(*t, dt);
    }
    _updating = false;
    compact();
}

void Scheduler::compact() {
    auto sweepTimer = [](Timer* t) {
        if (!t->dead) return false;
        delete t;
        return true;
    };
    // The predicate frees dead entries as it goes; remove_if tests each pointer once, and the
    // leftover tail is erased without being dereferenced.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), sweepTimer), _timers.end());
    auto sweepUpdate = [](Update* u) {
        if (!u->dead) return false;
        delete u;
        return true;
    };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), sweepUpdate), _updates.end());
    _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), sweepUpdate),
                          _pendingUpdates.end());
    // Pending updates were swept first, so one unscheduled in the same pass is never placed. Into
    // priorities -1, 0, 0, 5, a new 0 goes just before the 5.
    for (Update* u : _pendingUpdates) {
        // After every entry of the same priority: equal priorities keep the order scheduled.
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), u->priority,
                                    [](int p, const Update* e) { return p < e->priority; });
        _updates.insert(pos, u);
    }
    _pendingUpdates.clear();
}

} // namespace eng
