/*
 * Turns uneven real frame times into whole game steps. displayFrame measures the time since the
 * last call, planFixedSteps splits it with the bank into steps, carry and dropped time, and the
 * step callback then runs that many times.
 */
#include "engine/core/FixedStep.h"

#include <cmath>

namespace eng {

FixedStepPlan planFixedSteps(double banked, double elapsed) {
    if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
    if (!std::isfinite(banked)) banked = 0;
    FixedStepPlan plan;
    const double total = banked + elapsed;
    const double whole = std::floor((total + kStepSlackSeconds) / kFixedStepSeconds);
    // Compared while still a double, so a huge stall is never cast to int.
    if (whole <= kMaxStepsPerDisplayFrame) {
        plan.steps = whole > 0 ? static_cast<int>(whole) : 0;
        plan.banked = total - plan.steps * kFixedStepSeconds;
        return plan;
    }
    // A stall: run the most a frame may, keep the fraction of a step that was under way.
    plan.steps = kMaxStepsPerDisplayFrame;
    // With 0.255 s in hand, 15 steps fit: 4 run, 0.005 s stays banked and 11 steps' worth, about
    // 0.183 s, is dropped.
    plan.banked = std::fmod(total, kFixedStepSeconds);
    plan.dropped = total - plan.steps * kFixedStepSeconds - plan.banked;
    return plan;
}

double secondsUntilNextStep(double banked) {
    const double left = kFixedStepSeconds - kStepSlackSeconds - banked;
    return left > 0 ? left : 0;
}

int FixedStepClock::displayFrame(double now) {
    if (!_started) {
        _started = true;
        _last = now;
        _banked = 0;
        return 0;
    }
    FixedStepPlan plan = planFixedSteps(_banked, now - _last);
    _last = now;
    _banked = plan.banked;
    for (int i = 0; i < plan.steps; ++i) _step(static_cast<float>(kFixedStepSeconds), i + 1 == plan.steps);
    return plan.steps;
}

} // namespace eng
