/*
 * Checks when node timers and per-frame updates run, by driving frames by hand and comparing the
 * calls with exact frame numbers or counts. The tests schedule on a node that set-up has put in a
 * running scene, except where being outside the scene is the point. runFrames steps by a sixtieth
 * of a second, so 0.5 s is 30 frames, while mainLoop is given a frame length directly for the long
 * and uneven cases. A timer is known by its node and a string key, which is how it is replaced,
 * stopped or queried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class SchedulerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // The number of the frame running, counting from 1 for the first frame after set-up.
    uint64_t frame() const { return director()->getTotalFrames() + 1; }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first: 2 means three calls in all, 0 means one.
    unsigned repeat;
    float delay;
    std::vector<uint64_t> frames;  // frames, counted from the first after scheduling, it fires in
};

class TimerCases : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerCases, FiresOnTheFramesItFallsDueIn) {
    const TimerCase& c = GetParam();
    std::vector<uint64_t> fired;
    node->schedule([&](float) { fired.push_back(frame()); }, c.interval, c.repeat, c.delay, "t");
    // The last finite case ends in frame 120, so ten more frames would show a call too many.
    runFrames(130);
    EXPECT_EQ(fired, c.frames);
    EXPECT_EQ(node->isScheduled("t"), c.repeat == Node::REPEAT_FOREVER);
}

// A delay takes the place of the first interval, so 1.0 s and then steps of 0.5 s give 60, 90,
// 120. A 0.01 s delay is over within frame 1, but later calls still count from 0.01 s: they fall
// due at 1.01 s and 2.01 s, in frames 61 and 121.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerCases,
    ::testing::Values(
        TimerCase{"delayThenEveryInterval", 0.5f, 2, 1.0f, {60, 90, 120}},
        TimerCase{"noDelayWaitsOneInterval", 0.5f, 2, 0, {30, 60, 90}},
        TimerCase{"intervalZeroIsEveryFrame", 0, 3, 0, {1, 2, 3, 4}},
        TimerCase{"onceAfterDelay", 0, 0, 0.25f, {15}},
        TimerCase{"shortFirstDelayThenSeconds", 1.0f, Node::REPEAT_FOREVER, 0.01f, {1, 61, 121}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, LongFrameFiresOncePerIntervalElapsed) {
    std::vector<float> calls;
    node->schedule([&](float dt) { calls.push_back(dt); }, 0.1f, "tick");
    director()->mainLoop(0.35f);
    ASSERT_EQ(calls.size(), 3u);
    for (float dt : calls) EXPECT_FLOAT_EQ(dt, 0.1f);
    director()->mainLoop(0.05f);  // 0.05 left over + 0.05
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SchedulerTest, UnschedulingFromInsideACallbackStopsAtOnce) {
    int self = 0, other = 0;
    // The first timer stops itself on its second call, even in a frame that owes it five,
    // and stops the second timer, which is due in that same frame.
    node->schedule(
        [&](float) {
            if (++self == 2) {
                node->unschedule("self");
                node->unschedule("other");
            }
        },
        0.1f, "self");
    node->schedule([&](float) { ++other; }, 0.5f, "other");
    // Leaves the first timer 0.05 s over. The next 0.5 s makes that 0.55 s, five calls' worth, and
    // brings the second timer to 0.65 s, past its 0.5 s.
    director()->mainLoop(0.15f);
    EXPECT_EQ(self, 1);
    director()->mainLoop(0.5f);
    EXPECT_EQ(self, 2);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(node->isScheduled("self"));
    runFrames(60);
    EXPECT_EQ(self, 2);
    EXPECT_EQ(other, 0);
}

TEST_F(SchedulerTest, ReschedulingReplacesAndNeverDoubles) {
    std::vector<uint64_t> fired;
    node->schedule([&](float) { fired.push_back(frame()); }, 0.5f, "k");
    node->schedule([&](float) { fired.push_back(frame()); }, 0.2f, "k");
    // 0.2 s is 12 frames. Had the replaced 0.5 s timer survived, it would add a call in frame 30.
    runFrames(30);
    EXPECT_EQ(fired, (std::vector<uint64_t>{12, 24}));

    // Rescheduled from inside its own call: the new interval counts from there.
    fired.clear();
    node->schedule(
        [&](float) {
            fired.push_back(frame());
            node->schedule([&](float) { fired.push_back(frame()); }, 0.25f, "k");
        },
        0.1f, "k");
    // Thirty frames have already run, so 0.1 s ends in frame 36, and steps of 15 frames from there
    // give 51 and 66.
    runFrames(40);
    EXPECT_EQ(fired, (std::vector<uint64_t>{36, 51, 66}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderScheduled) {
    struct Probe : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update(float) override { log->push_back(name); }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name, int priority) {
        auto* p = new Probe();
        p->autorelease();
        p->log = &log;
        p->name = name;
        scene->addChild(p);
        p->scheduleUpdateWithPriority(priority);
        return p;
    };
    make("b0", 0);
    make("late", 5);
    make("first", -1);
    Probe* c0 = make("c0", 0);
    c0->scheduleUpdate();  // a second request changes nothing
    // The second frame shows that the order is kept and not only set up once.
    runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b0", "c0", "late", "first", "b0", "c0", "late"}));
}

TEST_F(SchedulerTest, APausedNodeKeepsItsTimersUntilResumed) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.5f, "t");
    runFrames(20);
    node->pause();
    runFrames(60);
    EXPECT_EQ(calls, 0);
    node->resume();
    runFrames(9);  // 20 + 9 frames of running time: not yet
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ANodeOutsideTheSceneWaitsForItsEntry) {
    int calls = 0;
    Node* later = Node::create();
    // Nothing else holds the node during the 30 frames before it joins the scene; the matching
    // release comes once the scene has it.
    later->retain();
    later->schedule([&](float) { ++calls; }, 0.1f, "t");
    runFrames(30);
    EXPECT_EQ(calls, 0);
    scene->addChild(later);
    later->release();
    runFrames(5);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
