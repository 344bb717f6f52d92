/*
 * Checks how a scroll view moves its content, both by calls from code and by simulated touches.
 * The view is 750 wide over content 3000 wide and scrolls horizontally, so its resting offsets run
 * from 0 down to 750 - 3000 = -2250. Touches and animations need frames to take effect, so the
 * tests run some before reading the offset.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class ScrollViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        view = ScrollView::create(Size(750, 400));
        view->setPosition(0, 100);
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(3000, 400));
        scene->addChild(view);
    }
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndOffsetsMoveIt) {
    Node* card = Node::create();
    view->addChild(card);
    EXPECT_EQ(card->getParent(), view->getContainer());
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(3000, 400));
    view->setContentOffset(Vec2(-517.5f, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-517.5f, 0));
    // Offsets set by code are not limited (a carousel may sit past its container's end).
    view->setContentOffset(Vec2(200, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(200, 0));

    view->setContentOffsetInDuration(Vec2(-1035, 0), 0.2f);
    // 0.2 s is 12 frames: after 7 the slide must still be under way, after 13 it must have ended
    // exactly on its target.
    runFrames(7);
    EXPECT_GT(view->getContentOffset().x, -1035);
    runFrames(6);
    EXPECT_EQ(view->getContentOffset(), Vec2(-1035, 0));
    view->setContentOffset(Vec2(0, 0), true);  // the short animated slide
    runFrames(10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ItsOwnDragFollowsTheFingerAlongItsDirectionAndBouncesBack) {
    touchDown(Vec2(400, 300));
    // Moves 100 left and 40 up; only the horizontal part may reach the offset.
    touchMove(Vec2(300, 340));
    runFrames(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
    // 200 to the right from -100 puts the offset at +100, past the limit of 0, and lifting the
    // finger there starts the slide back.
    touchMove(Vec2(500, 340));  // past the start: allowed while dragging
    touchUp(Vec2(500, 340));
    runFrames(12);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "slid back within its limits";

    view->setTouchEnabled(false);
    touchDown(Vec2(400, 300));
    // With touch enabled this drag would leave the offset at -100, as the first one did.
    touchMove(Vec2(300, 300));
    touchUp(Vec2(300, 300));
    runFrames(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    view->setTouchEnabled(true);
    touchDown(Vec2(400, 50));  // below the view: not its touch
    touchMove(Vec2(300, 50));
    touchUp(Vec2(300, 50));
    runFrames(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

} // namespace
