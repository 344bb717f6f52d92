#pragma once
// Timers and per-frame updates, keyed by target.
//
// Time: a frame's dt is the time that passed up to that frame, so anything scheduled during
// frame N (from input, an action, an update or a timer) first sees time in frame N + 1, and
// anything scheduled between frames (by a test, or a host before the loop starts) first sees
// it in the next frame. A timer with delay d therefore fires d·60 frames after the frame it was
// scheduled in (or after the last frame before it was scheduled), at 60 frames a second.
// Director calls beginFrame() at the start of every frame, paused or not.
//
// Timers: schedule(cb, target, interval, repeat, delay) calls cb once when delay has passed
// (or, with no delay, one interval), then `repeat` more times every interval, or for ever
// with REPEAT_FOREVER. Interval 0 means every frame. A timer that falls due several times in
// one long frame fires once per interval elapsed. Scheduling a key that is already scheduled
// replaces its interval, repeat and delay and starts its clock again.
//
// Updates: one per target, called every frame in ascending priority, targets of equal
// priority in the order they were scheduled.
//
// Everything may be scheduled or unscheduled from inside a callback, including the running
// callback itself.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // cb receives the time the call accounts for: the delay for a delayed first call, else
    // the interval; for an interval of 0, the time since the previous call.
    // `paused` applies only when the target is new to the scheduler; afterwards the target's
    // own pause state (pauseTarget / resumeTarget) holds.
    void schedule(const Callback& cb, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& cb, const void* target, float interval, bool paused, const std::string& key) {
        schedule(cb, target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A second scheduleUpdate for a target that has one changes nothing.
    void scheduleUpdate(const Callback& cb, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    // Timers and the update of one target.
    void unscheduleAllForTarget(const void* target);
    // Every timer and update of every target (pause states are kept).
    void unscheduleAll();
    // Drops the target altogether (it is being destroyed): its timers, update and pause state.
    void removeTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs the updates, then the timers.
    void update(float dt);
    void beginFrame() { ++_frame; }

    std::size_t timerCount() const { return _timerIndex.size(); }

private:
    struct Timer {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0, delay = 0;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        double elapsed = 0;
        uint64_t frameScheduled = 0;
        unsigned generation = 0;  // bumped when rescheduled, so a catch-up loop stops
        bool dead = false;
    };
    struct Update {
        const void* target = nullptr;
        int priority = 0;
        Callback callback;
        uint64_t frameScheduled = 0;
        bool dead = false;
    };
    struct TimerKey {
        const void* target;
        std::string key;
        bool operator==(const TimerKey& o) const { return target == o.target && key == o.key; }
    };
    struct TimerKeyHash {
        std::size_t operator()(const TimerKey& k) const {
            return std::hash<const void*>()(k.target) ^ (std::hash<std::string>()(k.key) * 31u);
        }
    };

    void noteTarget(const void* target, bool paused);
    void runTimer(Timer& t, float dt);
    void killTimer(Timer* t);
    void compact();

    // In the order scheduled; dead entries are swept at the end of an update.
    std::vector<Timer*> _timers;
    std::unordered_map<TimerKey, Timer*, TimerKeyHash> _timerIndex;
    std::vector<Update*> _updates;  // sorted by priority, stable
    std::unordered_map<const void*, Update*> _updateIndex;
    struct TargetInfo {
        bool paused = false;
        unsigned liveTimers = 0;
    };
    std::unordered_map<const void*, TargetInfo> _targets;
    std::vector<Update*> _pendingUpdates;  // scheduled during a pass, placed at its end
    uint64_t _frame = 0;  // the frame running, or the last one run
    bool _updating = false;
};

} // namespace eng
