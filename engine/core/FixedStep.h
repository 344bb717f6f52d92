#pragma once
// The game clock of a window or a page: game time advances in whole steps of exactly 1/60 s,
// as it does headless, however fast the display refreshes. The real time between displayed
// frames is banked; each displayed frame runs as many whole steps as the bank holds and draws
// once. So the ball crosses the board in the same game time on a 30, 60 or 144 Hz display, and
// a game played in a window replays headless to the same state.
#include <functional>
#include <utility>

namespace eng {

// One step of game time, the same as one headless frame.
constexpr double kFixedStepSeconds = 1.0 / 60;
// A displayed frame runs at most this many steps (a display down to 15 Hz keeps full speed).
// Real time beyond them - a dragged window, a debugger stop, a slow disk - is dropped rather
// than caught up, so a stall never turns into a burst of steps.
constexpr int kMaxStepsPerDisplayFrame = 4;
// A frame this much short of a whole step still runs it (the bank goes a little negative and
// pays it back), so the jitter of a 60 Hz display's frame times never makes a frame with no
// step followed by one with two.
constexpr double kStepSlackSeconds = 0.002;

struct FixedStepPlan {
    int steps = 0;       // whole steps to run for this displayed frame
    double banked = 0;   // real time carried to the next displayed frame
    double dropped = 0;  // real time thrown away after a stall
};

// Real times in, steps out, nothing else read or written: the displayed frame that comes
// `elapsed` real seconds after the last one, with `banked` seconds carried from before. A
// negative or non-finite elapsed time (a clock that jumped back) counts as none.
FixedStepPlan planFixedSteps(double banked, double elapsed);

// Real seconds from now until the next step falls due with `banked` in hand.
double secondsUntilNextStep(double banked);

// The bank kept between displayed frames around planFixedSteps: the window loop and a
// browser frame callback call displayFrame with their clock's time in seconds.
class FixedStepClock {
public:
    // Runs one step of game time: dt is always kFixedStepSeconds; draw is true for the
    // displayed frame's last step only.
    using Step = std::function<void(float dt, bool draw)>;

    explicit FixedStepClock(Step step) : _step(std::move(step)) {}

    // A displayed frame at real time `now`: runs the steps the time since the last one
    // allows; answers how many. The first call only starts the clock.
    int displayFrame(double now);
    // Forgets the time since the last frame (back from the background: no catch-up).
    void restart() { _started = false; }
    // Real seconds until the next step falls due; a loop sleeps this long when a frame ran none.
    double idleSeconds() const { return secondsUntilNextStep(_banked); }

private:
    Step _step;
    bool _started = false;
    double _last = 0;
    double _banked = 0;
};

} // namespace eng
