/*
 * Drives simulated touches, key releases and frames through the event dispatcher and checks which
 * listeners hear them, in what order and when they fall silent. Several tests attach listeners to
 * nodes with one shared helper, whose callbacks append to a common log, so a single comparison
 * proves both the order of calls and the absence of others. The log starts empty for each test and
 * is cleared by hand between the phases of one. The last test leaves events aside and checks how
 * frame pixels map to design points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class EventsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
    EventDispatcher& dispatcher() { return *director()->getEventDispatcher(); }
    // A listener on `node` that logs every event as "name:began" etc. and claims if told.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // `name` is captured by value: the parameter is a reference, often to a temporary string,
        // which is gone by the time a touch arrives.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + ":ended");
            // Measured from where the touch began, not from the last move: a drag from (5, 5) by
            // way of (25, 5) to (30, 9) gives (25, 4).
            lastDelta = t->getLocation() - t->getStartLocation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
    Vec2 lastDelta;
};

TEST_F(EventsTest, WhatIsDrawnOnTopIsAskedFirstAndASwallowingClaimEndsTheOffer) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    Node* underneath = Node::create();
    // `front` is added before `back`, so it is the z order and not arrival that puts `front` on
    // top.
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    front->addChild(frontChild);
    front->addChild(underneath, -1);  // drawn before its parent
    // `child` and `back` claim without swallowing, so the offer travels on past `child` to the
    // bottom. The two that return false stay out of the rest of the touch.
    listen(back, "back", true, false);
    listen(underneath, "under", false, false);
    listen(front, "front", false, false);
    listen(frontChild, "child", true, false);

    tap(Vec2(1, 1));
    // Claimed by child and back, which alone get the end.
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "front:began", "under:began", "back:began",
                                             "child:ended", "back:ended"}));

    log.clear();
    listen(scene, "scene", true, true);  // the scene is drawn first: asked last
    Node* top = Node::create();
    scene->addChild(top, 10);
    // The listeners from the first phase are still registered; their silence below comes from this
    // claim being a swallowing one.
    listen(top, "top", true, true);
    touchDown(Vec2(5, 5));
    touchMove(Vec2(25, 5));
    touchUp(Vec2(30, 9));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
    EXPECT_EQ(lastDelta, Vec2(25, 4));
}

TEST_F(EventsTest, ListenersOfNodesOutsideTheRunningSceneArePaused) {
    Node* inScene = Node::create();
    scene->addChild(inScene);
    Node* loose = Node::create();
    listen(loose, "loose", true, false);
    listen(inScene, "in", true, false);
    tap(Vec2(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"in:began", "in:ended"}));
    // Removed from the scene (but alive) it hears nothing more.
    inScene->retain();
    inScene->removeFromParent();
    log.clear();
    tap(Vec2(0, 0));
    EXPECT_TRUE(log.empty());
    // Balances the retain that kept the node alive after its parent let go, so the silence above
    // is due to leaving the scene and not to destruction.
    inScene->release();
}

TEST_F(EventsTest, ALayerEndsUpWithOneTouchListenerOfItsOwn) {
    // Counts calls however they arrive, so two listeners reaching the same layer would show as 2
    // after one tap.
    struct CountingLayer : Layer {
        int began = 0;
        bool onTouchBegan(Touch*, Event*) override {
            ++began;
            return true;
        }
    };
    // Built by hand because `Layer::create()` would make a plain Layer; autorelease() then hands
    // the creating reference to the pool.
    auto* layer = new CountingLayer();
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    // The same layer registers a listener of its own making, as screens do on entry.
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [layer](Touch* t, Event* e) { return layer->onTouchBegan(t, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    layer->setTouchEnabled(true);
    // Three registrations were asked for (enable, own listener, enable again), yet one may remain,
    // or a single tap would be counted more than once.
    EXPECT_EQ(dispatcher().getListenersForTarget(layer).size(), 1u);
    tap(Vec2(3, 3));
    EXPECT_EQ(layer->began, 1);
    layer->setTouchEnabled(false);
    tap(Vec2(3, 3));
    // Switching touch off has to silence the layer whichever of the listeners was the one kept.
    EXPECT_EQ(layer->began, 1);
}

TEST_F(EventsTest, PauseStopsActionsAndTimersButNotInput) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    listen(n, "n", true, true);
    int keys = 0;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) ++keys;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(k, n);
    // The one-second move must still be under way when the pause comes, or x could not grow after
    // resume().
    runFrames(11);
    const float x = n->getPositionX();
    const int t = ticks;
    // Without at least one tick before the pause, an unchanged counter would prove nothing.
    EXPECT_GT(t, 0);
    director()->pause();
    tap(Vec2(1, 1));
    keyReleased(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));
    runFrames(30);
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(ticks, t);
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:ended"}));
    EXPECT_EQ(keys, 1);
    director()->resume();
    runFrames(1);
    EXPECT_GT(n->getPositionX(), x);
    // Exactly one more tick: the 30 frames run while paused are not made up for on resuming.
    EXPECT_EQ(ticks, t + 1);
}

TEST_F(EventsTest, AListenerRemovedDuringATouchHearsNoMoreOfIt) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    EventListenerTouchOneByOne* la = listen(a, "a", true, false);
    listen(b, "b", true, false);
    // Replaces the handler set by listen(), so the removal happens while the dispatcher is still
    // delivering this very move.
    la->onTouchMoved = [&](Touch*, Event*) {
        log.push_back("a:moved");
        dispatcher().removeEventListener(la);
    };
    touchDown(Vec2(0, 0));
    touchMove(Vec2(1, 0));
    touchUp(Vec2(2, 0));
    runFrames(1);
    // `b` still gets the move during which `a` was removed, while `a` gets no end although it had
    // claimed the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "a:moved", "b:moved", "b:ended"}));
}

TEST_F(EventsTest, FramePixelsConvertToDesignPoints) {
    director()->setFrameSize(405, 720);  // 0.54 pixel per point; 750 × 1333.3 visible
    EXPECT_FLOAT_EQ(director()->getVisibleSize().width, 750);
    EXPECT_NEAR(director()->getVisibleSize().height, 1333.333f, 1e-3);
    // The height shown, 720 / 0.54 = 1333.333, is 0.667 short of the design's 1334; half of that
    // is cut off at the bottom, hence 0.3333.
    EXPECT_NEAR(director()->getVisibleOrigin().y, 0.3333f, 1e-3);
    // Frame y runs downwards, so (0, 720) is the lower-left corner and must land on the visible
    // origin.
    const Vec2 bottomLeft = director()->convertFrameToDesign(Vec2(0, 720));
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 0.3333f, 1e-3);
    // 202.5 / 0.54 = 375 across, and 0.3333 + 360 / 0.54 = 667 up: the middle of the design area.
    const Vec2 centre = director()->convertFrameToDesign(Vec2(202.5f, 360));
    EXPECT_NEAR(centre.x, 375, 1e-3);
    EXPECT_NEAR(centre.y, 667, 1e-3);
    director()->setFrameSize(1080, 1920);  // a wide phone: the sides are cropped
    EXPECT_NEAR(director()->getVisibleSize().width, 750, 1e-3);
    director()->setFrameSize(1440, 1920);  // a tablet
    EXPECT_NEAR(director()->getVisibleSize().width, 750, 1e-3);
    // The scale is 1440 / 750 = 1.92, so 1920 / 1.92 = 1000 points of height show, and (1334 -
    // 1000) / 2 = 167 are hidden below.
    EXPECT_NEAR(director()->getVisibleSize().height, 1000, 1e-3);
    EXPECT_NEAR(director()->getVisibleOrigin().y, 167, 1e-3);
}

} // namespace
