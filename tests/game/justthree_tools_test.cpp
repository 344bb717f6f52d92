// The two paid tools of a Just-three game act on all three slicers: a quick purchase tints
// them all until a cut finishes, the garbage tool brings three new slicers and three drops;
// prices double, and neither tool does anything while a slicer is away from home.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "game/data/GameDateManager.h"
#include "tests/support/JustThreeFixture.h"

using eng::Vec2;
using testing_support::kQuickGreen;

namespace {

class JustThreeTools : public testing_support::JustThreeFixture {
protected:
    JustThreeScene* startWithCoins(int coins) {
        store()->setCoin(coins);
        JustThreeScene* g = startGame();
        if (g) holdBallAt({200, 900});
        return g;
    }
    std::vector<CuttingSprite*> slicers() const {
        std::vector<CuttingSprite*> out;
        for (const auto& entry : game()->_slicers) out.push_back(entry.slicer);
        return out;
    }
    void expectAllQuick(bool quick) {
        for (CuttingSprite* s : slicers()) {
            EXPECT_EQ(s->_quickCut, quick);
            EXPECT_EQ(s->_slicerSprite->getColor(), quick ? kQuickGreen : eng::Color3B::WHITE);
        }
        EXPECT_EQ(game()->_quickItem->getColor(), quick ? kQuickGreen : eng::Color3B::WHITE);
        EXPECT_EQ(game()->_quickPriceLabel->isVisible(), !quick);
    }
};

TEST_F(JustThreeTools, AQuickPurchaseTintsAllThreeUntilItsCutFinishesShortOfTheLevel) {
    ASSERT_NE(startWithCoins(120), nullptr);
    game()->quickCall();
    EXPECT_EQ(store()->getCoin(), 70);
    EXPECT_EQ(game()->_coinLabel->getString(), "70");
    EXPECT_EQ(game()->_quickPrice, 100);
    EXPECT_EQ(game()->_quickPriceLabel->getString(), "100");
    expectAllQuick(true);
    game()->quickCall();  // one is already waiting
    EXPECT_EQ(store()->getCoin(), 70);

    giveSlicer(1, KIND_HORIZONTAL);
    dragSlicerTo(1, {375, 450});
    ASSERT_NE(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1)->getColor(), kQuickGreen);
    expectAllQuick(true);  // nothing is given back at the drop
    // Both arms are 322.5 points: 1 s at the normal speed, 0.6 s when quick.
    runSeconds(0.65f);
    EXPECT_FALSE(game()->isProgressing());
    ASSERT_TRUE(runUntilCutEnds());
    // Short of the level: all plain again, the used slicer gone, and ready at once.
    expectAllQuick(false);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_FALSE(alive(1));
    EXPECT_FALSE(slicer(1)->isVisible());
    EXPECT_EQ(game()->aliveSlicers(), 2);
    game()->quickCall();  // 70 < 100
    EXPECT_EQ(store()->getCoin(), 70);
}

TEST_F(JustThreeTools, TheRefusalReadsTheFirstSlicersQuickFlag) {
    ASSERT_NE(startWithCoins(1000), nullptr);
    slicer(0)->_quickCut = true;
    game()->quickCall();
    EXPECT_EQ(store()->getCoin(), 1000);
    EXPECT_FALSE(slicer(1)->_quickCut);
}

TEST_F(JustThreeTools, CoinsEqualToThePriceBuyTheTool) {
    ASSERT_NE(startWithCoins(50), nullptr);
    game()->quickCall();
    EXPECT_EQ(store()->getCoin(), 0);
    expectAllQuick(true);
}

TEST_F(JustThreeTools, AHitKeepsTheQuickToolForTheNextDrop) {
    ASSERT_NE(startWithCoins(100), nullptr);
    game()->quickCall();
    holdBallAt({200, 605});
    giveSlicer(0, KIND_HORIZONTAL);
    dragSlicerTo(0, {375, 600});
    for (int f = 0; f < 60 && ball()->getLife() == 3; ++f) runFrames(1);
    ASSERT_EQ(ball()->getLife(), 2);
    ASSERT_TRUE(runUntilReady(1));
    EXPECT_FALSE(alive(0));
    expectAllQuick(true);
}

TEST_F(JustThreeTools, TheGarbageToolBringsThreeNewSlicersAndThreeDropsForItsPrice) {
    ASSERT_NE(startWithCoins(700), nullptr);
    cutShareFromBottom(0, 0.1f);
    ASSERT_TRUE(runUntilReady());
    ASSERT_EQ(game()->aliveSlicers(), 2);
    ASSERT_EQ(ball()->getLife(), 2);
    game()->quickCall();  // given up by the swap
    ASSERT_FALSE(game()->_quickPriceLabel->isVisible());
    const std::vector<CuttingSprite*> before = slicers();

    game()->garbageCall();
    EXPECT_EQ(store()->getCoin(), 650 - 100);
    EXPECT_EQ(game()->_garbagePriceLabel->getString(), "200");
    EXPECT_TRUE(game()->_quickPriceLabel->isVisible());
    EXPECT_EQ(game()->_quickItem->getColor(), eng::Color3B::WHITE);
    // The old ones shrink away; nothing can be picked up meanwhile.
    EXPECT_FALSE(game()->_nextFlag);
    runSeconds(0.1f);
    touchDown(home(1));
    runFrames(1);
    EXPECT_EQ(game()->_heldSlicer, -1);
    touchUp(home(1));
    runSeconds(0.15f);
    // Three new ones grow in their places.
    EXPECT_NE(slicers(), before);
    EXPECT_EQ(game()->aliveSlicers(), 3);
    EXPECT_EQ(ball()->getLife(), 3);
    EXPECT_TRUE(game()->_nextFlag);
    for (CuttingSprite* s : slicers()) {
        EXPECT_LT(s->getScale(), 1.0f);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FALSE(s->_quickCut);
    }
    runSeconds(0.3f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(slicer(i)->getScale(), 1.0f);
        EXPECT_EQ(slicer(i)->getPosition(), home(i));
    }
    EXPECT_FLOAT_EQ(game()->_garbageItem->getScale(), 0.75f);

    // Prices go on doubling: 200, then 400.
    game()->garbageCall();
    runSeconds(0.5f);
    EXPECT_EQ(store()->getCoin(), 350);
    EXPECT_EQ(game()->_garbagePriceLabel->getString(), "400");
    game()->garbageCall();  // 350 < 400
    EXPECT_EQ(store()->getCoin(), 350);
    EXPECT_TRUE(game()->_nextFlag);
}

TEST_F(JustThreeTools, NeitherToolActsWhileASlicerIsHeldOrCutting) {
    ASSERT_NE(startWithCoins(1000), nullptr);
    touchDown(home(2));
    runFrames(1);
    game()->quickCall();
    game()->garbageCall();
    EXPECT_EQ(store()->getCoin(), 1000);
    touchUp(home(2));
    runFrames(1);

    giveSlicer(2, KIND_HORIZONTAL);
    dragSlicerTo(2, {375, 450});
    ASSERT_TRUE(game()->_cutInProgress);
    game()->quickCall();
    game()->garbageCall();
    runSeconds(0.5f);
    EXPECT_EQ(store()->getCoin(), 1000);
    EXPECT_EQ(game()->_slicer, slicer(2));  // the cut still knows its slicer
    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_EQ(game()->_outline.size(), 4u);
    EXPECT_LT(game()->getArea(), game()->_levelStartArea);
}

} // namespace
