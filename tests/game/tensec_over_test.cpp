// The end of a Ten-second game: a timeout on level 1 goes to the end screen with its 0.35 s
// fade; from level 2 the offer comes once, a continue gives ten seconds ("09") with the first
// tick 1.3 s later, and the next timeout ends the game. The time running out while the slicer
// is in the hand, or while a cut grows, cuts nothing; a video for a life that never answers
// ends the game after 30 s; a continue nobody waits for is ignored.
#include <gtest/gtest.h>

#include "engine/core/Transition.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/support/TenSecondFixture.h"

using eng::Vec2;

namespace {

class TenSecondOver : public testing_support::TenSecondFixture {
protected:
    // The clock runs out: the tick that leaves it below zero comes in the next frame, and the
    // game over in the one after.
    void runOutOfTime() {
        game()->_timeLeft = 0;
        for (int i = 0; i < 70 && !game()->isGameEnding(); ++i) runFrames(1);
        ASSERT_TRUE(game()->isGameEnding());
    }
    void completeLevelOne() {
        cutShareFromBottom(0.5f);
        ASSERT_TRUE(runUntilReady(5));
        ASSERT_EQ(store()->_level, 2);
        holdBallAt({board().getMinX() + 40, board().getMaxY() - 40});
    }
    const eng::TransitionScene* runningTransition() const {
        return dynamic_cast<const eng::TransitionScene*>(director()->getRunningScene());
    }
};

TEST_F(TenSecondOver, ATimeoutOnLevelOneGoesStraightToTheEndScreenWithAShortFade) {
    store()->setTenSecLevel(0);
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({375, 900});
    runOutOfTime();
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_FALSE(ball()->isVisible());
    EXPECT_FALSE(game()->_slicer->isVisible());
    EXPECT_FALSE(game()->isScheduled(TenSecondScene::kTimeOverKey));

    runSeconds(1.1f + 0.3f + 0.05f);
    EXPECT_EQ(offersMade, 0);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(endMode, MODE_TEN_SECOND);
    const eng::TransitionScene* fade = runningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.35f);
    EXPECT_EQ(store()->getTenSecLevel(), 1);
    EXPECT_EQ(store()->getClassicLevel(), 0);
    EXPECT_EQ(store()->_lastScreen, MODE_TEN_SECOND);

    // Whatever else asks for the end, there is one end screen.
    game()->endCall();
    game()->endOver();
    runSeconds(1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(runningSceneName(), "EndStandIn");
}

TEST_F(TenSecondOver, FromLevelTwoTheOfferOnceThenAContinueWithTenSecondsThenTheEnd) {
    ASSERT_NE(startGame(), nullptr);
    completeLevelOne();
    runOutOfTime();
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(offerMode, MODE_TEN_SECOND);
    EXPECT_NE(game()->getChildByTag(TAG_EXTRA_LIFE), nullptr);
    EXPECT_TRUE(game()->_timeUp);
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    EXPECT_EQ(store()->_savedOutlineList.size(), 2u);

    // Behind the offer the slicer stays where it is and the clock stays still.
    const Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    touchMove(home + Vec2(0, 300));
    runFrames(1);
    EXPECT_EQ(game()->_slicer->getPosition(), home);
    touchUp(home + Vec2(0, 300));
    runSeconds(2);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->_timeLeft, -1);
    EXPECT_EQ(clock(), "00");

    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    game()->extraLife_Resume();
    EXPECT_FALSE(game()->_timeUp);
    EXPECT_EQ(game()->_timeLeft, 9);
    EXPECT_EQ(clock(), "09");
    runSeconds(1.25f);
    EXPECT_EQ(game()->_timeLeft, 9);  // no tick yet
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_NE(ball()->getPhysicsBody(), nullptr);
    runSeconds(0.1f);
    EXPECT_EQ(game()->_timeLeft, 8);
    EXPECT_EQ(clock(), "09");

    runOutOfTime();
    runSeconds(1.6f);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(store()->getTenSecLevel(), 2);
}

TEST_F(TenSecondOver, TheTimeRunningOutWhileTheSlicerIsHeldCutsNothing) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({375, 900});
    giveSlicer(KIND_HORIZONTAL);
    const Vec2 over = {375, 600};
    holdSlicerOver(over);
    ASSERT_FALSE(game()->_nextFlag);
    runOutOfTime();
    // Let go over the board: nothing is cut, and the end goes on.
    touchUp(over - Vec2(0, game()->_slicer->getBoundingBox().size.height * 0.7f));
    runFrames(2);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    runSeconds(1);
    EXPECT_EQ(game()->_outline.size(), 4u);
    runSeconds(1);
    EXPECT_EQ(endScreensMade, 1);
}

TEST_F(TenSecondOver, ACutStillGrowingWhenTheTimeRunsOutIsLost) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    cutShareFromBottom(0.3f);
    ASSERT_TRUE(game()->_cutInProgress);
    game()->_timeLeft = -1;
    runFrames(1);
    ASSERT_TRUE(game()->isGameEnding());
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_2), nullptr);
    EXPECT_FALSE(game()->_cutDot1->isVisible());
    EXPECT_FALSE(game()->isScheduled(ClassicGame::kJudgeKey));
    runSeconds(3);
    EXPECT_EQ(game()->_outline.size(), 4u);
    EXPECT_NEAR(board().size.height, board().size.width, 0.01);  // the board is still square
}

TEST_F(TenSecondOver, AVideoForTheTimeThatNeverAnswersEndsTheGameAfterThirtySeconds) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    holdBallAt({375, 900});
    runOutOfTime();
    ASSERT_EQ(offersMade, 1);
    // The offer's video button: the request is pending and the offer has gone.
    ASSERT_TRUE(store()->requestRewardedVideo(true));
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    runSeconds(29);
    EXPECT_EQ(endScreensMade, 0);
    EXPECT_FALSE(game()->_nextFlag);
    runSeconds(1.1f + 1.1f + 0.3f);
    EXPECT_FALSE(store()->isRewardedVideoPending());
    EXPECT_EQ(endScreensMade, 1);
    store()->showVideo_coin(1);  // too late
    runSeconds(1);
    EXPECT_EQ(endScreensMade, 1);
}

TEST_F(TenSecondOver, AWatchedVideoContinuesTheGame) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    holdBallAt({375, 900});
    runOutOfTime();
    ASSERT_TRUE(store()->requestRewardedVideo(true));
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    runSeconds(5);
    store()->showVideo_coin(1);
    EXPECT_EQ(clock(), "09");
    ASSERT_TRUE(runUntilReady());
    EXPECT_FALSE(game()->isGameEnding());
    runSeconds(5.5f);
    EXPECT_EQ(clock(), "05");  // the first tick 1.3 s after the continue, then one a second
    EXPECT_EQ(endScreensMade, 0);
    EXPECT_FALSE(store()->isRewardedVideoPending());
}

TEST_F(TenSecondOver, AContinueWhileTheGameIsPlayedIsIgnored) {
    ASSERT_NE(startGame(), nullptr);
    const int timeLeft = game()->_timeLeft;
    game()->extraLife_Resume();
    EXPECT_EQ(game()->_timeLeft, timeLeft);
    store()->showVideo_coin(1);  // no video was asked for
    EXPECT_EQ(game()->_timeLeft, timeLeft);
}

} // namespace
