/*
 * Steps the director through single frames and checks the order of work inside a frame, what
 * drawing alone leaves untouched, and when objects are freed. A probe node and callbacks append
 * words to one shared vector, so a test compares the whole sequence at once. The lifetime tests
 * compare live-object counts with a starting value instead of expecting zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

struct Probe;

class DirectorTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> order;
    // A running scene with a probe whose update, timer and drawing write into `order`.
    Probe* runSceneWithProbe();
};

// A node that notes its update and its drawing.
struct Probe : Node {
    // Points at the fixture's vector and is used without a null check, so it has to be set before
    // the first frame runs, as runSceneWithProbe does.
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
    void draw(Renderer&, const AffineTransform&, uint8_t) override { order->push_back("draw"); }
};

Probe* DirectorTest::runSceneWithProbe() {
    useRecordingRenderer();
    Scene* scene = runScene();
    auto* probe = new Probe();
    probe->autorelease();
    probe->order = &order;
    scene->addChild(probe);
    probe->scheduleUpdate();
    probe->schedule([this](float) { order.push_back("timer"); }, "timer");
    return probe;
}

TEST_F(DirectorTest, OneFrameRunsTasksInputActionsUpdatesTimersThenDraws) {
    Probe* probe = runSceneWithProbe();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, probe](Touch*, Event*) {
        order.push_back("touch");
        // Started while input is handled and still expected in the same frame, because actions run
        // after input.
        probe->runAction(CallFunc::create([this] { order.push_back("action"); }));
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, probe);
    // A first frame gets the scene going; its entries are cleared so that only the second frame is
    // compared.
    runFrames(1);
    order.clear();

    std::thread host([this] { director()->runOnMainThread([this] { order.push_back("task"); }); });
    // Joining before the frame guarantees that the task posted from the other thread is already
    // queued.
    host.join();
    touchDown(Vec2(1, 1));
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "touch", "action", "update", "timer", "draw"}));
}

TEST_F(DirectorTest, DrawingAFrameAloneRunsNothingAndCountsNoFrame) {
    runSceneWithProbe();
    director()->runOnMainThread([this] { order.push_back("task"); });
    runFrames(1);
    order.clear();
    const uint64_t frames = director()->getTotalFrames();
    director()->runOnMainThread([this] { order.push_back("task"); });
    director()->drawFrame();
    EXPECT_EQ(order, std::vector<std::string>{"draw"}) << "a paused replay's picture moves nothing";
    EXPECT_EQ(director()->getTotalFrames(), frames);
    runFrames(1);
    // One draw from drawFrame, then task, update, timer and draw from the full frame.
    EXPECT_EQ(order.size(), 5u) << "the task waited for the next frame";
}

TEST_F(DirectorTest, ObjectsLetGoOfDuringAFrameAreFreedAtItsEnd) {
    Scene* scene = runScene();
    const long before = Ref::liveCount();
    scene->runAction(CallFunc::create([] { Node::create(); }));  // created, never kept
    EXPECT_EQ(Ref::liveCount(), before + 1);                     // the call itself
    // The callback runs inside this frame, so both the node it creates and the finished action
    // have to be gone when the frame ends.
    runFrames(1);
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(DirectorTest, PurgeEmptiesEverythingAndCountsWhatIsLeft) {
    // The first purge gives the number of objects that remain anyway. The later results are
    // measured against it: one more while kept is retained, the same again after its release.
    const long base = director()->purge();
    runScene();
    Node* kept = Node::create();
    kept->retain();  // a leak, as far as the engine can tell
    EXPECT_EQ(director()->purge(), base + 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    kept->release();
    EXPECT_EQ(director()->purge(), base);
}

} // namespace
