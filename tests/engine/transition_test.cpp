/*
 * Checks how the director changes scenes, by stepping whole frames and comparing what happened
 * after each stretch. Scenes that log their enter and exit hooks give the exact order of events,
 * for a fade and for a plain replacement. A count of live reference-counted objects shows that the
 * old scene is really released. A replacement is only requested by the call and takes effect when
 * a frame runs, so the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;

namespace {

// A scene that writes its life into a shared log.
struct LoggingScene : Scene {
    // The hooks use this without a null check, so it must be set before the scene is entered; make
    // does that.
    std::vector<std::string>* log = nullptr;
    std::string name;
    static LoggingScene* make(std::vector<std::string>& log, const std::string& name) {
        auto* s = new LoggingScene();
        s->init();
        s->autorelease();
        s->log = &log;
        s->name = name;
        return s;
    }
    // Each hook calls the base class first, so a line in the log means that the engine's own part
    // of that step is complete.
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(name + ":enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        log->push_back(name + ":exitStart");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + ":exit");
    }
};

class TransitionTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> log;  // outlives the scenes, which log until the fixture ends
};

TEST_F(TransitionTest, AFadeEntersTheNewSceneAtOnceAndLeavesTheOldAtItsEnd) {
    LoggingScene* out = LoggingScene::make(log, "out");
    director()->runWithScene(out);
    EXPECT_EQ(log, (std::vector<std::string>{"out:enter", "out:enterDone"}));
    int outTicks = 0, outTouches = 0;
    Node* actor = Node::create();
    out->addChild(actor);
    actor->schedule([&](float) { ++outTicks; }, "tick");
    actor->runAction(MoveBy::create(10, Vec2(600, 0)));
    auto* l = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true to claim it. The count has to
    // stay at zero, as the only tap comes during the fade.
    l->onTouchBegan = [&](Touch*, Event*) { return ++outTouches, true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, out);
    runFrames(5);

    log.clear();
    LoggingScene* in = LoggingScene::make(log, "in");
    director()->replaceScene(TransitionFade::create(0.5f, in));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"out:exitStart", "in:enter"}));
    // Taken after the fade's first frame, so ticks from before the freeze do not count against it.
    const int ticks = outTicks;
    const float x = actor->getPositionX();

    testing_support::LogCapture lines;
    Scene* other = Scene::create();
    director()->replaceScene(other);  // a second change while the first runs: ignored
    EXPECT_TRUE(lines.contains("ignored"));
    tap(Vec2(10, 10));

    runFrames(27);
    // Still two entries here and four after one more frame: together the checks fix the end of the
    // fade to a single frame.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(outTicks, ticks) << "the scene being left is frozen";
    EXPECT_EQ(actor->getPositionX(), x);
    runFrames(1);  // 30 frames after the frame the fade began in
    EXPECT_EQ(log, (std::vector<std::string>{"out:exitStart", "in:enter", "out:exit", "in:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_EQ(outTouches, 0) << "no input during the transition";
    runFrames(30);
    EXPECT_EQ(director()->getRunningScene(), in);
}

TEST_F(TransitionTest, NothingOfAReplacedSceneStaysAlive) {
    Scene* first = runScene();
    // The baseline includes the first scene. It can be reached again at the end because one empty
    // scene takes the place of another.
    const long before = Ref::liveCount();
    for (int i = 0; i < 20; ++i) {
        Layer* layer = LayerColor::create(Color4B(10, 20, 30, 255), 50, 50);
        first->addChild(layer);
        Node* child = Node::create();
        layer->addChild(child);
        child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        child->schedule([child](float) { child->setScale(child->getScale() * 1.001f); }, 0.1f, "grow");
        layer->setTouchEnabled(true);
    }
    runFrames(10);
    // Twenty layers with one child each make 40 nodes; the actions and other helpers must push the
    // count beyond that, which proves there is something to release.
    EXPECT_GT(Ref::liveCount(), before + 40);
    director()->replaceScene(TransitionFade::create(0.3f, Scene::create()));
    // The fade above takes 30 frames for 0.5 seconds after its starting frame, so 0.3 seconds take
    // 18, and 1 + 18 = 19.
    runFrames(19);
    EXPECT_NE(director()->getRunningScene(), first);
    runFrames(1);  // the transition is released at the end of its last frame
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(TransitionTest, APlainReplaceHappensWithinTheFrame) {
    director()->runWithScene(LoggingScene::make(log, "a"));
    director()->replaceScene(LoggingScene::make(log, "b"));
    EXPECT_EQ(log.size(), 2u) << "nothing changes until the frame runs";
    runFrames(1);
    // Unlike in a fade, the old scene has exited completely before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:enterDone", "a:exitStart", "a:exit", "b:enter", "b:enterDone"}));
    // Fading over to the scene that is already running would leave nothing running.
    director()->replaceScene(TransitionFade::create(0.2f, director()->getRunningScene()));
    // At the same rate a 0.2 second fade lasts 12 frames, so 20 would be enough for it to run to
    // its end if it had been accepted.
    runFrames(20);
    // Still the six entries from before: the running scene was neither left nor entered again.
    EXPECT_EQ(log.size(), 6u);
}

} // namespace
