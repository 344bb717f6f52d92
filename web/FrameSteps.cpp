#include "web/FrameSteps.h"

namespace slicefield {

int FrameSteps::advance(double realSeconds) {
    if (realSeconds > 0) carried += realSeconds;
    // A little slack, so a display at exactly 60 Hz whose frames come a hair early still runs
    // one step per frame instead of zero and two by turns.
    constexpr double kSlack = 0.002;
    int steps = 0;
    while (carried + kSlack >= kStepSeconds && steps < kMaxStepsPerFrame) {
        carried -= kStepSeconds;
        ++steps;
    }
    if (carried + kSlack >= kStepSeconds) carried = 0;  // a stall: drop what is left
    return steps;
}

} // namespace slicefield
