// Pausing a Ten-second game: the ball and the clock stop under the pause overlay while the
// engine goes on, so a growing cut still ends; the overlay's resume starts the clock again at
// once, the back key's 0.2 s later. A level change that ends under the overlay leaves the clock
// and the ball to the resume, a resume in the middle of a level change gives no seconds away,
// and a resume while the game waits for a video's answer starts nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "game/ui/PausedLayer.h"
#include "tests/support/TenSecondFixture.h"

using eng::Vec2;
using testing_support::kBackKey;

namespace {


class TenSecondPause : public testing_support::TenSecondFixture {
protected:
    void pressPause() {
        touchDown(game()->_pauseMark->getPosition());
        runFrames(1);
        touchUp(game()->_pauseMark->getPosition());
        runFrames(1);
    }
    bool paused() const { return game()->getChildByTag(TAG_PAUSE_OVERLAY) != nullptr; }
    bool ticking() const { return game()->isScheduled(TenSecondScene::kTimeOverKey); }
    Vec2 ballVelocity() const { return ball()->getPhysicsBody()->getVelocity(); }
    void finishAHalfCut() {
        cutShareFromBottom(0.5f);
        for (int i = 0; i < 180 && game()->_cutInProgress; ++i) runFrames(1);
        runFrames(1);
        ASSERT_TRUE(game()->_levelChanging);
    }
};

TEST_F(TenSecondPause, ThePauseButtonStopsTheBallAndTheClockWhileAGrowingCutStillEnds) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.2f);
    ball()->getPhysicsBody()->setVelocity({40, 0});
    const int timeLeft = game()->_timeLeft;
    clearSounds();
    pressPause();
    ASSERT_TRUE(paused());
    EXPECT_EQ(timesPlayed("sounds/button.wav"), 1);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(ticking());
    EXPECT_EQ(ballVelocity(), Vec2::ZERO);
    runSeconds(3);
    EXPECT_EQ(game()->_timeLeft, timeLeft);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->_outline.size(), 4u);
    EXPECT_NEAR(board().size.height, 0.8f * board().size.width, 0.5f);  // the cut was made
    EXPECT_TRUE(game()->_nextFlag);
}

TEST_F(TenSecondPause, TheOverlaysResumeStartsTheClockAtOnceAndTheBall) {
    ASSERT_NE(startGame(), nullptr);
    ball()->getPhysicsBody()->setVelocity({300, 200});
    pressPause();
    auto* overlay = dynamic_cast<PausedLayer*>(game()->getChildByTag(TAG_PAUSE_OVERLAY));
    ASSERT_NE(overlay, nullptr);
    runSeconds(2);
    const int timeLeft = game()->_timeLeft;
    overlay->pausedCall();
    EXPECT_FALSE(paused());
    EXPECT_TRUE(ticking());
    EXPECT_EQ(ballVelocity(), Vec2(300, 200));
    runFrames(2);
    EXPECT_EQ(game()->_timeLeft, timeLeft - 1);
}

TEST_F(TenSecondPause, TheBackKeyPausesAndResumesWithTheFirstTickAFifthOfASecondLater) {
    ASSERT_NE(startGame(), nullptr);
    keyReleased(kBackKey);
    runFrames(1);
    ASSERT_TRUE(paused());
    EXPECT_FALSE(ticking());
    const int timeLeft = game()->_timeLeft;
    keyReleased(kBackKey);
    runFrames(1);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(ticking());
    runSeconds(0.15f);
    EXPECT_EQ(game()->_timeLeft, timeLeft);
    runSeconds(0.1f);
    EXPECT_EQ(game()->_timeLeft, timeLeft - 1);
}

TEST_F(TenSecondPause, ALevelChangeThatEndsUnderTheOverlayLeavesTheClockAndTheBallToTheResume) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.5f);
    pressPause();
    ASSERT_TRUE(paused());
    runSeconds(4);
    ASSERT_EQ(store()->_level, 2);
    EXPECT_FALSE(game()->_levelChanging);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(ballVelocity(), Vec2::ZERO);
    keyReleased(kBackKey);
    runFrames(1);
    EXPECT_TRUE(ticking());
    const Vec2 v = ballVelocity();
    EXPECT_NEAR(std::abs(v.x * v.y), 90000, 1);  // the new level's launch
}

TEST_F(TenSecondPause, AResumeInTheMiddleOfALevelChangeGivesNoSecondsAway) {
    ASSERT_NE(startGame(), nullptr);
    finishAHalfCut();
    const int timeLeft = game()->_timeLeft;
    runSeconds(0.3f);
    pressPause();
    runSeconds(0.3f);
    auto* overlay = dynamic_cast<PausedLayer*>(game()->getChildByTag(TAG_PAUSE_OVERLAY));
    ASSERT_NE(overlay, nullptr);
    overlay->pausedCall();
    EXPECT_FALSE(ticking());
    // The ball waits for the new level's launch instead of flying across the wall-less board.
    EXPECT_EQ(ballVelocity(), Vec2::ZERO);
    for (int i = 0; i < 180 && game()->_levelChanging; ++i) {
        runFrames(1);
        ASSERT_EQ(game()->_timeLeft, timeLeft);
    }
    EXPECT_FALSE(game()->_levelChanging);
    EXPECT_TRUE(ticking());
    EXPECT_NE(ballVelocity(), Vec2::ZERO);
}

TEST_F(TenSecondPause, OverTheOfferTheBackKeyDoesNothingAndAResumeDuringTheVideoStartsNothing) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    game()->_timeLeft = 0;
    runSeconds(1.1f);
    ASSERT_NE(game()->getChildByTag(TAG_EXTRA_LIFE), nullptr);
    clearSounds();
    keyReleased(kBackKey);
    runFrames(1);
    EXPECT_FALSE(paused());
    EXPECT_EQ(timesPlayed("sounds/button.wav"), 1);

    // The video was asked for: the offer goes and the game waits for the answer.
    ASSERT_TRUE(store()->requestRewardedVideo(true));
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    keyReleased(kBackKey);
    runFrames(1);
    ASSERT_TRUE(paused());
    keyReleased(kBackKey);
    runFrames(1);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(ticking());
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_EQ(ballVelocity(), Vec2::ZERO);
    runSeconds(1);
    EXPECT_EQ(game()->_timeLeft, -1);
}

} // namespace
