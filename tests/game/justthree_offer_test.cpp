// A Just-three game lost from level 2 on: the extra-life offer once per game with three new
// slicers waiting behind it, a continue with three drops, a rewarded video for a life that is
// watched or never answered, and the second loss that ends the game.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "tests/support/JustThreeFixture.h"

using eng::Vec2;

namespace {

class JustThreeOffer : public testing_support::JustThreeFixture {
protected:
    // A game on level 2 with one drop left and coins to spend.
    void startOnLevelTwoWithOneDrop(int coins = 1000) {
        ASSERT_NE(startGame(), nullptr);
        store()->_level = 2;
        store()->setCoin(coins);
        game()->_coins = coins;
        ball()->setLife(1);
    }
    void loseByAHit(int i = 0) {
        dropIntoTheBall(i);
        for (int f = 0; f < 120 && !game()->isGameEnding(); ++f) runFrames(1);
        ASSERT_TRUE(game()->isGameEnding());
    }
    // Tries to pick up each slicer where it stands and drop it on the board.
    void tryToCutWithEach() {
        for (const auto& entry : game()->_slicers) tryToDrag(entry.slicer->getPosition(), Vec2(0, 300));
    }
    std::vector<CuttingSprite*> slicers() const {
        std::vector<CuttingSprite*> out;
        for (const auto& entry : game()->_slicers) out.push_back(entry.slicer);
        return out;
    }
};

TEST_F(JustThreeOffer, ThreeNewSlicersWaitBehindTheOfferAndAContinueGivesThreeDrops) {
    startOnLevelTwoWithOneDrop();
    const std::vector<CuttingSprite*> before = slicers();
    loseByAHit();
    runFrames(1);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(offerMode, MODE_JUST_THREE);
    ASSERT_NE(game()->getChildByTag(TAG_EXTRA_LIFE), nullptr);
    EXPECT_EQ(store()->_savedOutlineList.size(), game()->_outlineList.size());
    // New slicers stand at home already, but nothing can be picked up or bought.
    EXPECT_NE(slicers(), before);
    EXPECT_EQ(game()->aliveSlicers(), 3);
    EXPECT_EQ(ball()->getLife(), 3);
    EXPECT_FALSE(game()->_nextFlag);
    tryToCutWithEach();
    EXPECT_FALSE(game()->_cutInProgress);
    game()->quickCall();
    game()->garbageCall();
    EXPECT_EQ(store()->getCoin(), 1000);

    // The offer takes 150 coins and hands the game back with three new slicers again.
    store()->setCoin(850);
    const std::vector<CuttingSprite*> behind = slicers();
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    game()->extraLife_Resume();
    EXPECT_EQ(game()->_coinLabel->getString(), "850");
    EXPECT_NE(slicers(), behind);
    EXPECT_EQ(game()->aliveSlicers(), 3);
    EXPECT_EQ(ball()->getLife(), 3);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_FALSE(game()->isGameEnding());
    runSeconds(0.5f);  // the loop runs again

    // The three are used up again: no second offer, the end.
    ball()->setLife(1);
    loseByAHit(1);
    runSeconds(1.1f + 0.3f + 0.2f);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(endMode, MODE_JUST_THREE);
    EXPECT_EQ(store()->getJustThreeLevel(), 2);
}

TEST_F(JustThreeOffer, AQuickToolPendingAtTheLossIsGivenBackToNormalInsteadOfNewSlicers) {
    startOnLevelTwoWithOneDrop();
    game()->quickCall();
    ASSERT_FALSE(game()->_quickPriceLabel->isVisible());
    const std::vector<CuttingSprite*> before = slicers();
    loseByAHit();
    runFrames(1);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(slicers(), before);
    for (CuttingSprite* s : slicers()) {
        EXPECT_FALSE(s->_quickCut);
        EXPECT_EQ(s->_slicerSprite->getColor(), eng::Color3B::WHITE);
    }
    EXPECT_TRUE(game()->_quickPriceLabel->isVisible());
    EXPECT_FALSE(game()->_nextFlag);  // still nothing to pick up behind the offer
    tryToCutWithEach();
    EXPECT_FALSE(game()->_cutInProgress);

    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    game()->extraLife_Resume();
    EXPECT_NE(slicers(), before);
    EXPECT_EQ(game()->aliveSlicers(), 3);
    EXPECT_TRUE(game()->_nextFlag);
}

TEST_F(JustThreeOffer, TheLastCutShortOfTheLevelStopsTheGameAndAContinueStartsItAgain) {
    startOnLevelTwoWithOneDrop();
    cutShareFromBottom(0, 0.1f);
    EXPECT_FALSE(game()->isScheduled(GameScene::kClockKey));
    runSeconds(0.8f);
    EXPECT_EQ(offersMade, 1);
    EXPECT_EQ(game()->aliveSlicers(), 3);

    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    game()->extraLife_Resume();
    ball()->getPhysicsBody()->setVelocity({300, 0});
    const float x = ball()->getPositionX();
    runSeconds(0.5f);  // the per-frame loop is back after 0.3 s
    EXPECT_GT(ball()->getPositionX(), x);
}

TEST_F(JustThreeOffer, AWatchedVideoContinuesTheGame) {
    startOnLevelTwoWithOneDrop();
    loseByAHit();
    runFrames(1);
    ASSERT_TRUE(store()->requestRewardedVideo(true));
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    runSeconds(10);
    EXPECT_FALSE(game()->_nextFlag);  // the game waits for the answer
    store()->showVideo_coin(1);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(game()->aliveSlicers(), 3);
    runSeconds(31);
    EXPECT_EQ(endScreensMade, 0);
}

TEST_F(JustThreeOffer, NoAnswerInThirtySecondsEndsTheGameAndALateAnswerFindsNothing) {
    startOnLevelTwoWithOneDrop();
    loseByAHit();
    runFrames(1);
    ASSERT_TRUE(store()->requestRewardedVideo(true));
    game()->getChildByTag(TAG_EXTRA_LIFE)->removeFromParent();
    runSeconds(29);
    EXPECT_EQ(endScreensMade, 0);
    runSeconds(1.5f);
    EXPECT_FALSE(store()->isRewardedVideoPending());
    runSeconds(0.5f);
    EXPECT_EQ(endScreensMade, 1);
    store()->showVideo_coin(1);
    runSeconds(1);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "EndStandIn");
}

TEST_F(JustThreeOffer, AnAnswerNobodyAskedForIsIgnored) {
    startOnLevelTwoWithOneDrop();
    game()->extraLife_Resume();  // nothing is lost yet
    EXPECT_EQ(ball()->getLife(), 1);
    loseByAHit();
    runFrames(1);
    store()->showVideo_coin(1);  // no video was asked for
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_TRUE(game()->isGameEnding());
}

TEST_F(JustThreeOffer, WithoutAnOfferToShowTheGameEndsAsIfItWasDeclined) {
    offerAvailable = false;
    startOnLevelTwoWithOneDrop();
    loseByAHit();
    runSeconds(1.6f);
    EXPECT_EQ(endScreensMade, 1);
}

} // namespace
