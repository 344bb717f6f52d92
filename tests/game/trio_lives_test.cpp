// The shared lives of a Trio game: a hit by any ball costs one, the last one lost on level 1
// ends the game once without the offer, from level 2 the offer comes once and a continue sends
// every ball on its way with one life, and a video for a life that never answers ends the game.
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "tests/support/TrioFixture.h"

using eng::Vec2;

namespace {

class TrioLives : public testing_support::TrioFixture {
protected:
    // Tries to pick the slicer up where it stands (hidden or not) and drop it on the board.
    void tryToCutAgain() { tryToDrag(game()->_slicer->getPosition(), Vec2(0, 100)); }
    void loseTheLastLife() {
        game()->_lives = 1;
        dropIntoABall();
        ASSERT_TRUE(runUntilHit());
        runFrames(2);
    }
};

TEST_F(TrioLives, AHitByAnyBallCostsOneSharedLifeAndLosesTheCut) {
    ASSERT_NE(startGame(), nullptr);
    // The ball that runs into the bar is the last of the list.
    holdBallsAt({{300, 900}, {500, 900}, {200, 605}});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    ASSERT_TRUE(runUntilHit());
    EXPECT_EQ(game()->_hitBall, 2);
    EXPECT_EQ(game()->_lives, 2);
    EXPECT_EQ(livesText(), "2");
    runFrames(1);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_2), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_ORIGIN), nullptr);
    EXPECT_EQ(game()->_outline.size(), 4u);  // the board keeps its outline
    for (const Ball* b : game()->_balls) EXPECT_FLOAT_EQ(b->getScale(), 0.4f);  // no ball shrinks
    EXPECT_EQ(ballCount(), 3u);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    // One hit, one life: the cut was gone before the next frame could test it again.
    EXPECT_EQ(game()->_lives, 2);
}

TEST_F(TrioLives, TheLastLifeOnLevelOneEndsTheGameOnceWithoutTheOffer) {
    ASSERT_NE(startGame(), nullptr);
    store()->setTrioLevel(0);
    store()->setClassicLevel(0);
    loseTheLastLife();
    EXPECT_EQ(livesText(), "0");
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_TRUE(game()->isGameEnding());
    EXPECT_FALSE(game()->_nextFlag);
    for (const Ball* b : game()->_balls) EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(game()->_slicer->isVisible());

    // The hidden slicer cannot be picked up: no second cut, no second end.
    tryToCutAgain();
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(livesText(), "0");

    runSeconds(1.1f + 0.3f + 0.1f);
    EXPECT_EQ(offersMade, 0);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(endMode, MODE_TRIO);
    EXPECT_EQ(lastOutlines.size(), 1u);
    EXPECT_EQ(store()->getTrioLevel(), 1);
    EXPECT_EQ(store()->getClassicLevel(), 0);
    EXPECT_EQ(store()->_lastScreen, MODE_TRIO);

    game()->endCall();
    game()->endOver();
    runSeconds(2);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(runningSceneName(), "EndStandIn");
}

TEST_F(TrioLives, TheBestTrioLevelIsOnlyEverRaised) {
    ASSERT_NE(startGame(), nullptr);
    store()->setTrioLevel(7);
    loseTheLastLife();
    runSeconds(2);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(store()->getTrioLevel(), 7);
}

TEST_F(TrioLives, FromLevelTwoTheOfferComesOnceAndAContinueSendsEveryBallOnWithOneLife) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    store()->setCoin(1000);
    game()->_coins = 1000;
    game()->_lives = 1;
    // The balls are moving when the last life goes.
    const std::vector<Vec2> velocities = {{-30, 0}, {-90, 60}, {50, 40}};
    holdBallsAt({{200, 605}, {300, 900}, {500, 900}});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    for (std::size_t i = 0; i < 3; ++i) ball(i)->getPhysicsBody()->setVelocity(velocities[i]);
    ASSERT_TRUE(runUntilHit());
    runFrames(2);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(offerMode, MODE_TRIO);
    ASSERT_NE(game()->getChildByTag(TAG_EXTRA_LIFE), nullptr);
    EXPECT_EQ(store()->_savedOutlineList.size(), game()->_outlineList.size());
    for (const Ball* b : game()->_balls) EXPECT_EQ(b->getPhysicsBody()->getVelocity(), Vec2::ZERO);

    // While the offer is up nothing can be picked up and the tools do nothing.
    tryToCutAgain();
    EXPECT_FALSE(game()->_cutInProgress);
    game()->quickCall();
    game()->garbageCall();
    EXPECT_EQ(store()->getCoin(), 1000);

    // The offer takes 150 coins and hands the game back.
    store()->setCoin(850);
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    const std::vector<Vec2> stoppedWith = {ball(0)->_velocity, ball(1)->_velocity, ball(2)->_velocity};
    game()->extraLife_Resume();
    EXPECT_EQ(livesText(), "1");
    EXPECT_EQ(game()->_lives, 1);
    EXPECT_EQ(game()->_coinLabel->getString(), "850");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ball(i)->getLife(), 1);
        EXPECT_NE(stoppedWith[i], Vec2::ZERO);
        EXPECT_EQ(ball(i)->getPhysicsBody()->getVelocity(), stoppedWith[i]);
    }
    ASSERT_TRUE(runUntilReady());
    EXPECT_TRUE(game()->_slicer->isVisible());
    EXPECT_FALSE(game()->isGameEnding());
    runSeconds(0.5f);

    // The next last life ends the game without a second offer.
    dropIntoABall();
    ASSERT_TRUE(runUntilHit());
    runSeconds(1.6f);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(store()->getTrioLevel(), 2);
}

TEST_F(TrioLives, AContinueNobodyWaitsForIsIgnored) {
    ASSERT_NE(startGame(), nullptr);
    game()->extraLife_Resume();
    EXPECT_EQ(game()->_lives, 3);
    EXPECT_EQ(livesText(), "3");
}

class TrioLifeVideo : public TrioLives {
protected:
    void loseTheLastLifeOnLevelTwo() {
        ASSERT_NE(startGame(), nullptr);
        store()->_level = 2;
        loseTheLastLife();
        ASSERT_EQ(offersMade, 1);
        // The offer's video button: the request is pending and the offer has gone.
        ASSERT_TRUE(store()->requestRewardedVideo(true));
        game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    }
};

TEST_F(TrioLifeVideo, AWatchedVideoReachesTheTrioGame) {
    loseTheLastLifeOnLevelTwo();
    runSeconds(10);
    store()->showVideo_coin(1);
    EXPECT_EQ(livesText(), "1");
    EXPECT_EQ(game()->_lives, 1);
    ASSERT_TRUE(runUntilReady());
    runSeconds(31);
    EXPECT_EQ(endScreensMade, 0);
}

TEST_F(TrioLifeVideo, NoAnswerInThirtySecondsEndsTheGameAndALateAnswerFindsNothing) {
    loseTheLastLifeOnLevelTwo();
    runSeconds(29);
    EXPECT_EQ(endScreensMade, 0);
    EXPECT_FALSE(game()->_nextFlag);
    runSeconds(1.5f);
    EXPECT_FALSE(store()->isRewardedVideoPending());
    runSeconds(0.5f);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(endMode, MODE_TRIO);
    store()->showVideo_coin(1);
    runSeconds(1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(runningSceneName(), "EndStandIn");
}

} // namespace
