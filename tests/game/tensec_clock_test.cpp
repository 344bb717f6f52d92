// The clock of a Ten-second game: "10" at the start, "09" to "00" with the device pulsing red,
// the game over in the frame after "00", no pick-up from "01" on, ten more seconds for a level
// finished late, and the clock standing still while a level changes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/support/TenSecondFixture.h"

using eng::Vec2;

namespace {

class TenSecondClock : public testing_support::TenSecondFixture {
protected:
    // Runs until the clock's label shows `text` (at most `seconds`); the frames run.
    int runUntilClockShows(const std::string& text, float seconds = 12) {
        int frames = 0;
        while (clock() != text && frames < seconds * 60) {
            runFrames(1);
            ++frames;
        }
        return frames;
    }
    // Lets a cut taking `share` of the board from the bottom grow, then sets the seconds left
    // just before the cut is measured.
    void finishCutWithTimeLeft(float share, int timeLeft) {
        cutShareFromBottom(share);
        for (int i = 0; i < 180 && game()->_cutInProgress; ++i) runFrames(1);
        ASSERT_FALSE(game()->_cutInProgress);
        game()->_timeLeft = timeLeft;
        runFrames(1);  // the measure
    }
};

TEST_F(TenSecondClock, TenAtTheStartThenZeroNineAtOneAndAHalfSecondsWithTheAlarm) {
    ASSERT_NE(startGame(0), nullptr);
    EXPECT_EQ(clock(), "10");
    EXPECT_FALSE(alarmOn());
    // The first tick at 0.5 s still shows ten.
    runSeconds(1.45f);
    EXPECT_EQ(clock(), "10");
    EXPECT_EQ(game()->_timeLeft, 9);
    EXPECT_FALSE(alarmOn());
    runSeconds(0.1f);
    EXPECT_EQ(clock(), "09");
    EXPECT_TRUE(alarmOn());
    EXPECT_EQ(device()->getColor(), eng::Color3B(217, 10, 22));
}

TEST_F(TenSecondClock, ZeroZeroAtTenAndAHalfSecondsAndTheNextFrameEndsTheGame) {
    ASSERT_NE(startGame(0), nullptr);
    holdBallAt({375, 900});
    const int frames = runUntilClockShows("00");
    EXPECT_NEAR(frames / 60.0, 10.5, 1.5 / 60);
    EXPECT_EQ(game()->_timeLeft, -1);
    EXPECT_FALSE(game()->isGameEnding());
    runFrames(1);
    EXPECT_TRUE(game()->isGameEnding());
    EXPECT_FALSE(game()->isScheduled(TenSecondScene::kTimeOverKey));
    EXPECT_EQ(clock(), "00");  // no tick below zero
}

TEST_F(TenSecondClock, TheSlicerCannotBePickedUpFromTheTickThatShowsZeroOne) {
    ASSERT_NE(startGame(0), nullptr);
    holdBallAt({375, 900});
    const Vec2 home = game()->_slicerHome;
    runUntilClockShows("02");
    touchDown(home);
    runFrames(1);
    EXPECT_FALSE(game()->_nextFlag);  // picked up
    touchUp(home);
    runFrames(1);
    EXPECT_TRUE(game()->_nextFlag);  // a tap: back home and ready

    runUntilClockShows("01");
    EXPECT_EQ(game()->_timeLeft, 0);
    touchDown(home);
    runFrames(1);
    touchMove(home + Vec2(0, 300));
    runFrames(1);
    EXPECT_TRUE(game()->_nextFlag);  // the touch was not claimed
    EXPECT_EQ(game()->_slicer->getPosition(), home);
    touchUp(home + Vec2(0, 300));
    runFrames(1);
}

struct BonusCase {
    int timeLeftAtTheEnd;  // the clock shows one more
    int timeLeftAfter;
};

class TenSecondBonus : public TenSecondClock, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(TenSecondBonus, ALevelFinishedWhileTheClockShowsNineOrLessAddsTenSeconds) {
    const BonusCase c = GetParam();
    ASSERT_NE(startGame(), nullptr);
    finishCutWithTimeLeft(0.5f, c.timeLeftAtTheEnd);
    EXPECT_EQ(game()->_timeLeft, c.timeLeftAfter);
    EXPECT_FALSE(game()->isScheduled(TenSecondScene::kTimeOverKey));
}

INSTANTIATE_TEST_SUITE_P(LateOrNot, TenSecondBonus,
                         ::testing::Values(BonusCase{8, 18}, BonusCase{0, 10}, BonusCase{9, 9}, BonusCase{15, 15}));

TEST_F(TenSecondClock, TheClockStandsStillWhileTheLevelChangesAndShowsTheBonusAfter) {
    ASSERT_NE(startGame(), nullptr);
    finishCutWithTimeLeft(0.5f, 5);
    ASSERT_EQ(game()->_timeLeft, 15);
    const std::string shown = clock();
    for (int i = 0; i < 240 && !game()->_nextFlag; ++i) {
        runFrames(1);
        ASSERT_EQ(game()->_timeLeft, 15);
        ASSERT_EQ(clock(), shown);
    }
    ASSERT_TRUE(game()->_nextFlag);
    EXPECT_EQ(store()->_level, 2);
    EXPECT_TRUE(game()->isScheduled(TenSecondScene::kTimeOverKey));
    // The first tick comes at once and shows the seconds as they are, without the alarm.
    runFrames(2);
    EXPECT_EQ(clock(), "15");
    EXPECT_FALSE(alarmOn());
    EXPECT_EQ(device()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(device()->getScale(), TenSecondScene::kDeviceScale);
    EXPECT_EQ(device()->getColor(), game()->_deviceColor);
}

} // namespace
