/*
 * Gives the time in seconds from the installed clock function if there is one, and otherwise from
 * the system's wall clock.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace eng {

namespace {
std::function<double()> g_clock;
}

double systemSeconds() {
    if (g_clock) return g_clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setSystemClock(std::function<double()> clock) { g_clock = std::move(clock); }

} // namespace eng
