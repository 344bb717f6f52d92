#pragma once
// The desktop game in an SDL window: mouse = one touch, Esc / Backspace = the back key, a
// resizable portrait window whose layout follows its size. Every game played in it is
// recorded (into --record FILE as it goes, and for F12's bug report); --replay FILE plays a
// replay or any script in it instead, at --speed, with space to pause.
#include "desktop/CommandLine.h"

namespace slicefield {

// What a window reads from outside besides its events: the real time, and sleeping. Tests
// give it a virtual clock and add synthetic SDL events before each displayed frame.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    virtual double secondsNow();
    virtual void sleep(double seconds);
    // Before the events of a displayed frame are read; `steps` of game time have run.
    virtual void beforeEvents(long steps) { (void)steps; }
};

// Returns the process exit status.
int runWindow(const Options& options, WindowDriver* driver = nullptr);

} // namespace slicefield
