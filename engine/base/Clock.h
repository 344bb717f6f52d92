#pragma once
// The system clock as the game sees it. In a window it is the wall clock; headless runs and
// tests replace it with the virtual clock, so that the same seed and script give the same run.
#include <functional>

namespace eng {

// Seconds since an arbitrary epoch.
double systemSeconds();
// Replaces the clock (null restores the wall clock).
void setSystemClock(std::function<double()> clock);

} // namespace eng
