// Lives in a Classic game: a hit of a growing cut, the last life lost on level 1 (straight to
// the end) and from level 2 (the offer once, a continue, then the end), a rewarded video for a
// life that never answers, and the first game's five lives and tutorial.
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "tests/support/ClassicFixture.h"

using eng::Vec2;

namespace {

class ClassicLives : public testing_support::ClassicFixture {
protected:
    // A horizontal cut at y = 600 whose left bar runs into the ball resting just above it.
    void dropIntoTheBall() {
        holdBallAt({200, 605});
        giveSlicer(KIND_HORIZONTAL);
        dragSlicerTo({375, 600});
    }
    bool runUntilHit(float seconds = 2) {
        const int lives = ball()->getLife();
        for (int i = 0; i < seconds * 60 && ball()->getLife() == lives; ++i) runFrames(1);
        return ball()->getLife() < lives;
    }
    std::string lives() const { return game()->_livesLabel->getString(); }
    // Tries to pick the slicer up where it stands (hidden or not) and drop it on the board.
    void tryToCutAgain() { tryToDrag(game()->_slicer->getPosition(), Vec2(0, 100)); }
    // The pieces of the two bursts on the scene: the hit's are drawn at opacity 150, the lost
    // life's start at 220 and fade.
    int piecesWhere(bool (*test)(const eng::Node*)) const {
        int n = 0;
        for (const eng::Node* child : game()->getChildren())
            if (child->isVisible() && child->getNumberOfRunningActions() > 0 && test(child)) ++n;
        return n;
    }
    int hitPieces() const {
        return piecesWhere([](const eng::Node* n) { return n->getOpacity() == 150; });
    }
    int lostLifePieces() const {
        return piecesWhere([](const eng::Node* n) { return n->getOpacity() > 150 && n->getOpacity() <= 220; });
    }
};

TEST_F(ClassicLives, AHitCostsALifeShrinksTheBallAndLosesTheCut) {
    ASSERT_NE(startGame(), nullptr);
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    EXPECT_EQ(lives(), "2");
    EXPECT_EQ(ball()->getLife(), 2);
    EXPECT_FLOAT_EQ(ball()->getScale(), 0.44f);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_2), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_ORIGIN), nullptr);
    EXPECT_FALSE(game()->_cutDot1->isVisible());
    EXPECT_EQ(game()->_outline.size(), 4u);  // the board keeps its outline

    runFrames(2);
    EXPECT_EQ(hitPieces(), 10);
    EXPECT_EQ(lostLifePieces(), 15);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    runSeconds(1);
    EXPECT_EQ(hitPieces(), 0);  // the bursts are gone
    EXPECT_EQ(lostLifePieces(), 0);
}

TEST_F(ClassicLives, TheLastLifeOnLevelOneEndsTheGameOnceWithoutTheOffer) {
    ASSERT_NE(startGame(), nullptr);
    store()->setClassicLevel(0);
    ball()->setLife(1);
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    EXPECT_EQ(lives(), "0");
    runFrames(2);
    EXPECT_TRUE(game()->isGameEnding());
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_FALSE(ball()->isVisible());
    EXPECT_FALSE(game()->_slicer->isVisible());

    // The hidden slicer cannot be picked up: no second cut, no second end.
    tryToCutAgain();
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(lives(), "0");

    runSeconds(1.1f + 0.3f + 0.1f);
    EXPECT_EQ(offersMade, 0);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(lastOutlines.size(), 1u);
    EXPECT_EQ(store()->getClassicLevel(), 1);
    EXPECT_EQ(store()->_lastScreen, MODE_CLASSIC);

    // Whatever else asks for the end, there is one end screen.
    game()->endCall();
    game()->endOver();
    runSeconds(2);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(runningSceneName(), "EndStandIn");
}

TEST_F(ClassicLives, TheBestLevelIsOnlyEverRaised) {
    ASSERT_NE(startGame(), nullptr);
    store()->setClassicLevel(7);
    ball()->setLife(1);
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    runSeconds(2);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(store()->getClassicLevel(), 7);
}

TEST_F(ClassicLives, FromLevelTwoTheOfferComesOnceAndAContinueGoesOnWithOneLife) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    store()->setCoin(1000);
    game()->_coins = 1000;
    ball()->setLife(1);
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    runFrames(2);
    EXPECT_EQ(offersMade, 1);
    ASSERT_NE(game()->getChildByTag(TAG_EXTRA_LIFE), nullptr);
    EXPECT_EQ(store()->_savedOutlineList.size(), game()->_outlineList.size());

    // While the offer is up nothing can be picked up and the tools do nothing.
    tryToCutAgain();
    EXPECT_FALSE(game()->_cutInProgress);
    game()->quickCall();
    game()->garbageCall();
    EXPECT_EQ(store()->getCoin(), 1000);

    // The offer takes 150 coins and hands the game back.
    store()->setCoin(850);
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    game()->extraLife_Resume();
    EXPECT_EQ(lives(), "1");
    EXPECT_EQ(ball()->getLife(), 1);
    EXPECT_EQ(game()->_coinLabel->getString(), "850");
    ASSERT_TRUE(runUntilReady());
    EXPECT_TRUE(game()->_slicer->isVisible());
    EXPECT_FALSE(game()->isGameEnding());
    runSeconds(0.5f);  // the loop runs again

    // The next last life ends the game without a second offer.
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    runSeconds(1.6f);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(endScreensMade, 1);
}

TEST_F(ClassicLives, WithoutAnOfferToShowTheGameEndsAsIfItWasDeclined) {
    ASSERT_NE(startGame(), nullptr);
    offerAvailable = false;
    store()->_level = 3;
    ball()->setLife(1);
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    runSeconds(1.6f);
    EXPECT_EQ(endScreensMade, 1);
}

class ClassicLifeVideo : public ClassicLives {
protected:
    void loseTheLastLifeOnLevelTwo() {
        ASSERT_NE(startGame(), nullptr);
        store()->_level = 2;
        ball()->setLife(1);
        dropIntoTheBall();
        ASSERT_TRUE(runUntilHit());
        runFrames(2);
        ASSERT_EQ(offersMade, 1);
        // The offer's video button: the request is pending and the offer has gone.
        ASSERT_TRUE(store()->requestRewardedVideo(true));
        game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    }
};

TEST_F(ClassicLifeVideo, AWatchedVideoContinuesTheGame) {
    loseTheLastLifeOnLevelTwo();
    runSeconds(10);
    store()->showVideo_coin(1);
    EXPECT_EQ(lives(), "1");
    ASSERT_TRUE(runUntilReady());
    runSeconds(31);
    EXPECT_EQ(endScreensMade, 0);
}

TEST_F(ClassicLifeVideo, NoAnswerInThirtySecondsEndsTheGameAndALateAnswerFindsNothing) {
    loseTheLastLifeOnLevelTwo();
    runSeconds(29);
    EXPECT_EQ(endScreensMade, 0);
    EXPECT_FALSE(game()->_nextFlag);
    runSeconds(1.5f);
    EXPECT_FALSE(store()->isRewardedVideoPending());
    runSeconds(0.5f);
    EXPECT_EQ(endScreensMade, 1);
    store()->showVideo_coin(1);
    runSeconds(1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(runningSceneName(), "EndStandIn");
}

TEST_F(ClassicLifeVideo, AnAnswerNobodyAskedForIsIgnored) {
    ASSERT_NE(startGame(), nullptr);
    store()->_level = 2;
    ball()->setLife(1);
    dropIntoTheBall();
    ASSERT_TRUE(runUntilHit());
    runFrames(2);
    store()->showVideo_coin(1);  // no video was asked for
    EXPECT_EQ(lives(), "0");
    EXPECT_FALSE(game()->_nextFlag);
}

TEST_F(ClassicLives, TheFirstGameHasFiveLivesAndTheTutorialUntilTheSlicerMoves) {
    ASSERT_NE(startGame(true), nullptr);
    EXPECT_EQ(lives(), "5");
    EXPECT_EQ(ball()->getLife(), 5);
    EXPECT_TRUE(game()->_tutorialOn);
    EXPECT_FALSE(store()->getFirstGame());
    ASSERT_NE(game()->_tutorialHand, nullptr);
    EXPECT_TRUE(game()->_tutorialHand->isVisible());
    EXPECT_GT(game()->_tutorialHand->getNumberOfRunningActions(), 0u);

    const Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    EXPECT_FALSE(game()->_tutorialHand->isVisible());
    EXPECT_EQ(game()->_tutorialLine1->getOpacity(), 0);
    touchUp(home);
    runFrames(1);
    // Home again: the loop starts over.
    EXPECT_TRUE(game()->_tutorialHand->isVisible());
    EXPECT_GT(game()->_tutorialHand->getNumberOfRunningActions(), 0u);
}

TEST_F(ClassicLives, ALaterGameHasThreeLivesAndNoTutorial) {
    ASSERT_NE(startGame(false), nullptr);
    EXPECT_EQ(lives(), "3");
    EXPECT_FALSE(game()->_tutorialOn);
    EXPECT_EQ(game()->_tutorialHand, nullptr);
}

} // namespace
