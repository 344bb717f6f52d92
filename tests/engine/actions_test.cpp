/*
 * Starts actions on nodes of a running scene, moves time on by hand and checks the exact frame in
 * which each effect shows. Time passes in frames of a sixtieth of a second through runFrames, or
 * in one long step through mainLoop, and the results are read from node properties or from a log
 * of "name@frame" entries. Much rests on the order within a frame: touches are delivered first,
 * then actions step, then node updates run. An action started from an update therefore first steps
 * in the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class ActionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // The number of the frame running, counting from 1 for the first frame after set-up.
    uint64_t frame() const { return director()->getTotalFrames() + 1; }
    // The frame is read when the call runs, not when it is created. The log is held by reference,
    // so it must outlive the action.
    CallFunc* note(std::vector<std::string>& log, const std::string& what) {
        return CallFunc::create([this, &log, what] { log.push_back(what + "@" + std::to_string(frame())); });
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, ASequenceRunsItsCallsInOrderInTheFrameTheyAreReached) {
    std::vector<std::string> log;
    // Run between frames: the next frame's dt counts, so 0.5 s ends in frame 30.
    node->runAction(Sequence::create(note(log, "start"), MoveBy::create(0.5f, Vec2(60, 0)), note(log, "a"),
                                     note(log, "b"), DelayTime::create(0), note(log, "c"),
                                     MoveBy::create(0.5f, Vec2(0, 60)), note(log, "end"), nullptr));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    runFrames(29);
    // Calls take no time and neither does a delay of 0, so a, b and c all run in the frame that
    // ends the first move.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "a@30", "b@30", "c@30"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    runFrames(15);
    EXPECT_EQ(log.back(), "end@60");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, TimeLeftOverByOnePartGoesToTheNextInTheSameFrame) {
    node->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))}));
    // 0.5 s finishes the first move and the 0.25 s left over is half of the second: y = 50.
    director()->mainLoop(0.75f);  // one long frame: the first move and half of the second
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionsTest, CallsQueuedByATouchHaveRunBeforeThatFramesUpdate) {
    struct Watcher : Node {
        bool* removed = nullptr;
        std::vector<bool> seen;
        void update(float) override { seen.push_back(*removed); }
    };
    bool removed = false;
    auto* watcher = new Watcher();
    watcher->autorelease();
    watcher->removed = &removed;
    scene->addChild(watcher);
    watcher->scheduleUpdate();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        node->runAction(Sequence::create({CallFunc::create([&] { removed = true; })}));
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    runFrames(2);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, false}));
    touchDown(Vec2(10, 10));
    runFrames(1);
    // The touch and the update share frame 3, and the update already sees the flag set; had the
    // action waited for the next frame, the last entry would be false.
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, false, true}));
}

TEST_F(ActionsTest, AWaitStartedFromATouchOrAnUpdateEndsItsLengthAfterThatFrame) {
    struct Starter : Node {
        std::function<void()> onUpdate;
        // Cleared after one run, so the action is started once and not on every later update.
        void update(float) override {
            if (onUpdate) onUpdate();
            onUpdate = nullptr;
        }
    };
    std::vector<std::string> log;
    auto* starter = new Starter();
    starter->autorelease();
    scene->addChild(starter);
    starter->scheduleUpdate();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        node->runAction(Sequence::create(note(log, "touch-start"), DelayTime::create(0.5f), note(log, "touch-end")));
        // Set during the touch, this is picked up by the update of the same frame, after the
        // actions have stepped.
        starter->onUpdate = [&] {
            starter->runAction(Sequence::create(note(log, "update-start"), DelayTime::create(0.5f), note(log, "update-end")));
        };
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    runFrames(9);
    touchDown(Vec2(1, 1));
    // Frames 10 to 40. Frame 10's own time is not taken off the touch's delay, so both delays use
    // up frames 11 to 40, 30 frames or 0.5 s.
    runFrames(31);
    // Both started in frame 10: the one from the touch shows its start in that frame, the one
    // from the update in the next; both end 30 frames after frame 10.
    EXPECT_EQ(log, (std::vector<std::string>{"touch-start@10", "update-start@11", "touch-end@40", "update-end@40"}));
}

TEST_F(ActionsTest, RepeatSpawnAndRepeatForeverKeepTime) {
    int ticks = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
    Node* other = Node::create();
    scene->addChild(other);
    other->setOpacity(0);
    other->runAction(Spawn::create(MoveTo::create(1.0f, Vec2(200, 0)), FadeTo::create(0.5f, 200)));
    Node* third = Node::create();
    scene->addChild(third);
    third->runAction(Repeat::create(RotateBy::create(0.25f, 90), 3));

    runFrames(30);
    // A period of 0.1 s is 6 frames, so 30 frames hold 5. At 0.5 s the fade is complete and the
    // one-second move is halfway.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(other->getOpacity(), 200);
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3);
    // 0.35 s holds three whole periods, and each makes its own call instead of being merged into
    // one.
    director()->mainLoop(0.35f);  // three more periods owed in one frame
    EXPECT_EQ(ticks, 8);
    runFrames(60);
    EXPECT_FLOAT_EQ(other->getPositionX(), 200);
    // Three turns of 90 degrees, each adding to the last, done after 0.75 s.
    EXPECT_FLOAT_EQ(third->getRotation(), 270);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(third->getNumberOfRunningActions(), 0u);
    // The endless repeat is the one action that stays.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, TagsStopTheRightActionAndStoppingFromInsideEndsTheSequence) {
    std::vector<std::string> log;
    Action* spin = node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    spin->setTag(7);
    node->runAction(Sequence::create(DelayTime::create(0.1f), note(log, "stop"),
                                     CallFunc::create([&] { node->stopAllActions(); }), note(log, "never")));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), spin);
    // 0.05 s, before the sequence's delay of 0.1 s is over, so stopping tag 7 must leave the
    // sequence running.
    runFrames(3);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The sequence reaches its stop here and removes itself in the middle of its own step; the
    // call after it must not run.
    runFrames(10);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 4), "stop");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemoveSelfEndsTheNodeAndWhatFollowsIt) {
    std::vector<std::string> log;
    Node* dot = Node::create();
    scene->addChild(dot);
    dot->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create(), note(log, "after")));
    // The fade takes 12 frames, so after 11 the dot is still a child. The removal comes in frame
    // 12 itself, and the dot must not be used from then on.
    runFrames(11);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    runFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left; the dot is gone for good
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionsTest, RotateToTakesTheShortWayAndLandsOnTheAngle) {
    node->setRotation(350);
    node->runAction(RotateTo::create(0.2f, 10));
    runFrames(6);  // halfway
    // From 350 to 10 the short way is 20 degrees up, so halfway is 360, not 180. The end reads 10,
    // not the equal angle 370.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    runFrames(6);
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
}

TEST_F(ActionsTest, MoveByAddsUpWithOtherMotion) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    runFrames(30);
    // Each move adds its step to the current position instead of setting one worked out from its
    // start, so the two combine and the shift by hand survives: 60 + 1000 = 1060.
    node->setPosition(node->getPosition() + Vec2(0, 1000));  // moved by hand meanwhile
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 1060, 1e-3);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheSceneWaitForItsEntry) {
    Node* later = Node::create();
    // No parent holds the node during the 40 frames, so the test keeps its own reference until the
    // scene has taken it.
    later->retain();
    later->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    runFrames(40);
    EXPECT_EQ(later->getPositionX(), 0);
    scene->addChild(later);
    later->release();
    // The 40 frames outside used up none of the 0.5 s: the move needs its full 30 frames from
    // entry, so 29 fall just short.
    runFrames(29);
    EXPECT_LT(later->getPositionX(), 100);
    runFrames(1);
    EXPECT_FLOAT_EQ(later->getPositionX(), 100);
}

} // namespace
