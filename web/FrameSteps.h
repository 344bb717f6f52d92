#pragma once
// How many fixed 1/60 s steps of game time a displayed frame runs, from the real time that
// passed: a time accumulator. A stall never turns into a burst: at most kMaxStepsPerFrame steps
// run, and the time beyond them is dropped.
namespace slicefield {

struct FrameSteps {
    static constexpr double kStepSeconds = 1.0 / 60;
    static constexpr int kMaxStepsPerFrame = 4;

    // Adds the real seconds since the last displayed frame; returns the steps to run now.
    int advance(double realSeconds);

    double carried = 0;  // real time not yet turned into a step
};

} // namespace slicefield
