// The two paid tools of a Classic game: prices that double, the balance spent at once, the
// refusals, and what the garbage tool does to the slicer on each screen shape.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "game/data/GameDateManager.h"
#include "tests/support/ClassicFixture.h"

using eng::Vec2;
using testing_support::kQuickGreen;

namespace {

// The tests drive a real game through its public calls and frames, then read its private members
// directly. Prices, labels and the waiting quick cut belong to the game object, while coins live
// in the store, so each can be checked apart from the other.
class ClassicTools : public testing_support::ClassicFixture {
protected:
    // The balance goes into the store before the game is made, so start-up already sees it.
    // Holding the ball at (200, 900) keeps it above the cuts made at y = 600. The result is null
    // when the game did not start, so callers assert on it first.
    ClassicGame* startWithCoins(int coins) {
        store()->setCoin(coins);
        ClassicGame* g = startGame();
        if (g) holdBallAt({200, 900});
        return g;
    }
    std::string quickPriceText() const { return game()->_quickPriceLabel->getString(); }
    std::string garbagePriceText() const { return game()->_garbagePriceLabel->getString(); }
};

TEST_F(ClassicTools, WithA120CoinsTheQuickToolServesOneDropAndThenCannotBeAfforded) {
    ASSERT_NE(startWithCoins(120), nullptr);
    game()->quickCall();
    // A game's first quick tool costs 50: 120 - 50 = 70, and the price then doubles to 100.
    EXPECT_EQ(store()->getCoin(), 70);
    EXPECT_EQ(game()->_coinLabel->getString(), "70");
    EXPECT_EQ(game()->_quickPrice, 100);
    // The label is hidden while a bought tool waits, though its text already holds the next price;
    // it shows again once the cut has used the tool.
    EXPECT_FALSE(game()->_quickPriceLabel->isVisible());
    EXPECT_EQ(quickPriceText(), "100");
    EXPECT_TRUE(game()->_slicer->_quickCut);
    EXPECT_EQ(game()->_slicer->_slicerSprite->getColor(), kQuickGreen);

    game()->quickCall();  // one is already waiting
    EXPECT_EQ(store()->getCoin(), 70);

    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    // The cut grows green and in 0.6 of the time; the slicer is plain again.
    ASSERT_NE(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1)->getColor(), kQuickGreen);
    EXPECT_FALSE(game()->_slicer->_quickCut);
    EXPECT_TRUE(game()->_quickPriceLabel->isVisible());
    EXPECT_EQ(quickPriceText(), "100");
    EXPECT_EQ(game()->_slicer->_slicerSprite->getColor(), eng::Color3B::WHITE);
    // Both arms are 322.5 points: 1 s at the normal speed, 0.6 s when quick.
    runSeconds(0.65f);
    // A stop at 0.65 s tells the two speeds apart: a cut at normal speed would still be growing.
    EXPECT_FALSE(game()->isProgressing());

    ASSERT_TRUE(runUntilReady());
    game()->quickCall();  // 70 < 100
    EXPECT_EQ(store()->getCoin(), 70);
    EXPECT_FALSE(game()->_slicer->_quickCut);
}

// The price check includes equality: 50 coins against a price of 50 buys the tool and leaves
// exactly 0.
TEST_F(ClassicTools, CoinsEqualToThePriceBuyTheTool) {
    ASSERT_NE(startWithCoins(50), nullptr);
    game()->quickCall();
    EXPECT_EQ(store()->getCoin(), 0);
    EXPECT_TRUE(game()->_slicer->_quickCut);
}

TEST_F(ClassicTools, GarbagePricesDoubleThroughOneGameAndANewGameStartsAgain) {
    // 1500 is the sum of the first four prices, 100 + 200 + 400 + 800, so the loop ends with
    // nothing left and the fifth call has to be refused.
    ASSERT_NE(startWithCoins(1500), nullptr);
    const char* const next[] = {"200", "400", "800", "1600"};
    int coins = 1500, price = 100;
    for (const char* label : next) {
        game()->garbageCall();
        coins -= price;
        price *= 2;
        EXPECT_EQ(store()->getCoin(), coins);
        EXPECT_EQ(garbagePriceText(), label);
        // A swap makes the slicer unavailable for a while, so each purchase waits for the one
        // before it to finish.
        ASSERT_TRUE(runUntilReady(1));
    }
    EXPECT_EQ(store()->getCoin(), 0);
    game()->garbageCall();  // 0 < 1600
    EXPECT_EQ(store()->getCoin(), 0);

    // The doubled prices go with the destroyed game, and the next one begins at 100 and 50 again.
    // The coins outlive it and are set separately.
    ClassicGame::DestorySelf();
    store()->setCoin(100);
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(game()->_garbagePrice, 100);
    EXPECT_EQ(game()->_quickPrice, 50);
}

TEST_F(ClassicTools, TheToolsDoNothingWhileTheSlicerIsHeldOrItsCutGrows) {
    // 1000 coins cover both tools, so an unchanged balance can only come from the slicer's state.
    ASSERT_NE(startWithCoins(1000), nullptr);
    giveSlicer(KIND_HORIZONTAL);
    touchDown(game()->_slicerHome);
    runFrames(1);
    game()->garbageCall();
    game()->quickCall();
    EXPECT_EQ(store()->getCoin(), 1000);
    touchUp(game()->_slicerHome);
    runFrames(1);

    dragSlicerTo({375, 600});
    runFrames(10);
    ASSERT_TRUE(game()->isProgressing());
    game()->garbageCall();
    game()->quickCall();
    EXPECT_EQ(store()->getCoin(), 1000);
    // The cut is made where the slicer was dropped, not at home.
    ASSERT_TRUE(runUntilCutEnds());
    // The ball is held above the cut, so the upper part stays and the board's lowest edge becomes
    // y = 600.
    EXPECT_FLOAT_EQ(board().getMinY(), 600);
}

TEST_F(ClassicTools, TheSwappedSlicerCannotBePickedUpUntilItStandsAtHome) {
    ASSERT_NE(startWithCoins(100), nullptr);
    game()->garbageCall();
    EXPECT_FALSE(game()->_nextFlag);
    runSeconds(0.1f);
    // The touch lands on the slicer where it is 0.1 s into the swap, so a refusal cannot be blamed
    // on a missed touch.
    touchDown(game()->_slicer->getPosition());
    runFrames(1);
    touchUp(game()->_slicer->getPosition());
    EXPECT_FALSE(game()->_nextFlag);
    ASSERT_TRUE(runUntilReady(1));
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    // Comparing with _canSpin instead of a fixed value lets the check hold for whichever slicer
    // the swap brings.
    EXPECT_EQ(game()->_rotateHint->isVisible(), game()->_slicer->_canSpin);
}

struct ShapeCase {
    eng::Size frame;
    float slicerScale;
};

// ClassicTools already derives from the test base class, so only the parameter interface is added.
// The frame size override feeds each case's shape into the fixture.
class ClassicGarbageShape : public ClassicTools, public ::testing::WithParamInterface<ShapeCase> {
protected:
    eng::Size frameSize() const override { return GetParam().frame; }
};

// The scale is checked before and after the swap. A swap that ended at a fixed scale of 1 would
// pass on the 750-wide frame but fail on the two wider ones.
TEST_P(ClassicGarbageShape, TheSwappedSlicerComesBackAtItsLayoutScale) {
    ASSERT_NE(startWithCoins(100), nullptr);
    EXPECT_FLOAT_EQ(game()->_slicer->getScale(), GetParam().slicerScale);
    game()->garbageCall();
    ASSERT_TRUE(runUntilReady(1));
    EXPECT_FLOAT_EQ(game()->_slicer->getScale(), GetParam().slicerScale);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ClassicGarbageShape,
                         ::testing::Values(ShapeCase{{1000, 1334}, 0.71f},  // ratio 1.33
                                           ShapeCase{{900, 1334}, 0.83f},   // ratio 1.48
                                           ShapeCase{{750, 1334}, 1.0f}));  // ratio 1.78

} // namespace
