#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/FixedStep.h"

using namespace eng;

namespace {

// The steps each displayed frame runs when frames come `seconds` apart, one after another.
std::vector<int> stepsFor(const std::vector<double>& seconds) {
    std::vector<int> steps;
    double banked = 0;
    for (double s : seconds) {
        FixedStepPlan plan = planFixedSteps(banked, s);
        steps.push_back(plan.steps);
        banked = plan.banked;
    }
    return steps;
}

int sum(const std::vector<int>& v) {
    int n = 0;
    for (int x : v) n += x;
    return n;
}

// Ten seconds of frames at `hz`, each up to `jitterMs` early or late (a fixed zig-zag, so the
// clock still keeps the display's rate on average).
std::vector<double> display(double hz, double jitterMs = 0) {
    std::vector<double> frames;
    const int n = static_cast<int>(std::lround(10 * hz));
    for (int i = 0; i < n; ++i) frames.push_back(1 / hz + (i % 2 ? -1 : 1) * jitterMs / 1000);
    return frames;
}

struct PaceCase {
    const char* name;
    double hz, jitterMs;
    int fewest, most;  // steps any one frame runs
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class DisplayPaces : public ::testing::TestWithParam<PaceCase> {};

TEST_P(DisplayPaces, TenSecondsOfRealTimeAreSixHundredStepsOfGameTime) {
    const PaceCase& c = GetParam();
    std::vector<int> steps = stepsFor(display(c.hz, c.jitterMs));
    EXPECT_NEAR(sum(steps), 600, 1);
    for (int s : steps) {
        EXPECT_GE(s, c.fewest);
        EXPECT_LE(s, c.most);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FixedStep, DisplayPaces,
    ::testing::Values(PaceCase{"at30HzTwoStepsAFrame", 30, 0, 2, 2},
                      PaceCase{"at60HzOneStepAFrame", 60, 0, 1, 1},
                      // a real 60 Hz display's frame times wobble; no frame may skip a step and
                      // the next run two (a visible stutter)
                      PaceCase{"at60HzWithJitterStillOneStepAFrame", 60, 1.0, 1, 1},
                      PaceCase{"at144HzAtMostOneStepAFrame", 144, 0, 0, 1},
                      PaceCase{"at144HzWithJitterAtMostOneStepAFrame", 144, 0.5, 0, 1}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(FixedStep, AStallRunsAFewStepsAndDropsTheRestInsteadOfABurst) {
    std::vector<double> frames(30, 1.0 / 60);
    frames.push_back(2.0);  // the window was dragged for two seconds
    frames.insert(frames.end(), 30, 1.0 / 60);
    std::vector<int> steps = stepsFor(frames);
    EXPECT_EQ(steps[30], kMaxStepsPerDisplayFrame);
    for (std::size_t i = 31; i < steps.size(); ++i) EXPECT_EQ(steps[i], 1) << "frame " << i << " after the stall";

    FixedStepPlan plan = planFixedSteps(0, 2.0);
    EXPECT_NEAR(plan.dropped, 2.0 - kMaxStepsPerDisplayFrame * kFixedStepSeconds - plan.banked, 1e-9);
    EXPECT_GE(plan.banked, 0);
    EXPECT_LT(plan.banked, kFixedStepSeconds);
}

TEST(FixedStep, ATimeThatRunsBackwardsOrIsNotANumberRunsNoStep) {
    for (double elapsed : {-0.5, std::nan(""), HUGE_VAL}) {
        FixedStepPlan plan = planFixedSteps(0.01, elapsed);
        EXPECT_EQ(plan.steps, 0) << elapsed;
        EXPECT_DOUBLE_EQ(plan.banked, 0.01) << elapsed;
    }
}

TEST(FixedStep, ALoopWithNothingDueSleepsUntilTheNextStep) {
    FixedStepPlan plan = planFixedSteps(0, 0.004);  // a frame 4 ms after the last step
    EXPECT_EQ(plan.steps, 0);
    // Waking after that long, the next frame runs the step.
    EXPECT_EQ(planFixedSteps(plan.banked, secondsUntilNextStep(plan.banked)).steps, 1);
    EXPECT_GT(secondsUntilNextStep(plan.banked), 0.008);
}

TEST(FixedStepClock, EachDisplayedFrameDrawsOnlyAfterItsLastStep) {
    std::vector<std::pair<float, bool>> calls;
    FixedStepClock clock([&](float dt, bool draw) { calls.push_back({dt, draw}); });
    EXPECT_EQ(clock.displayFrame(100.0), 0);  // the first frame starts the clock
    EXPECT_EQ(clock.displayFrame(100.0 + 1.0 / 30), 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].first, 1.0f / 60);
    EXPECT_FALSE(calls[0].second);
    EXPECT_TRUE(calls[1].second);

    // Back from the background after a minute: no catch-up at all.
    clock.restart();
    calls.clear();
    EXPECT_EQ(clock.displayFrame(160.0), 0);
    EXPECT_EQ(clock.displayFrame(160.0 + 1.0 / 60), 1);
}

} // namespace
