// Buying and choosing in the shop: a purchase with enough coins (stored at once, counted down
// on screen), too few coins (the not-enough-coins dialog and nothing else), choosing an owned
// cell, slicers made ready for the play field, and free coins through a rewarded video, with
// the rate dialog on the requests where the store asks for it.
#include <gtest/gtest.h>

#include <climits>

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/NoEnoughLayer.h"
#include "game/ui/RateLayer.h"
#include "tests/support/ShopFixture.h"

namespace {

class ShopTradeTest : public testing_support::ShopFixture {
protected:
    static GameDateManager* data() { return GameDateManager::getInstance(); }
    static bool pulses(ShopItem* item) { return item->_frame->getNumberOfRunningActions() > 0; }
    // Every label value after the first steps down (or up) by two, and the last is `end`.
    static void expectCount(const std::vector<std::string>& seen, int from, int end) {
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen.front(), std::to_string(from));
        EXPECT_EQ(seen.back(), std::to_string(end));
        const int direction = end < from ? -1 : 1;
        for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
            const int shown = std::stoi(seen[i]);
            EXPECT_EQ((shown - from) % 2, 0) << seen[i];
            EXPECT_EQ(shown - std::stoi(seen[i - 1]) > 0 ? 1 : -1, direction) << seen[i];
        }
    }
};

TEST_F(ShopTradeTest, OnTheFirstLaunchOnlyTheFirstCellOfEachListIsOwnedAndSelected) {
    openShop();
    for (bool balls : {true, false}) {
        const int count = balls ? ShopItem::kBallSkins : ShopItem::kSlicers;
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(cell(balls, k)->isShownOwned(), k == 0) << k;
            EXPECT_EQ(pulses(cell(balls, k)), k == 0) << k;
        }
    }
}

TEST_F(ShopTradeTest, BuyingSpendsThePriceAtOnceAndSelectsAndOwnsTheCell) {
    struct Case {
        int coins, k, left;
    };
    // A balance equal to the price buys the cell and leaves nothing.
    const Case cases[] = {{500, 4, 0}, {1234, 2, 934}};
    for (const Case& c : cases) {
        data()->initSkinData();
        data()->setSelectedSkin(0);
        openShop(c.coins);
        shop()->selectedBallsItem(c.k);
        EXPECT_EQ(buttonSounds(), 1);
        EXPECT_EQ(data()->getCoin(), c.left) << "stored before the label has moved";
        EXPECT_EQ(shop()->_coinLabel->getString(), std::to_string(c.coins));
        EXPECT_EQ(data()->getSelectedSkin(), c.k);
        EXPECT_TRUE(isOwned(data()->getSkinData(), c.k));
        EXPECT_TRUE(isOwned(data()->getSkinData(), 0));
        EXPECT_TRUE(cell(true, c.k)->isShownOwned());
        EXPECT_TRUE(pulses(cell(true, c.k)));
        EXPECT_FALSE(pulses(cell(true, 0)));
        expectCount(countFor(1.5f), c.coins, c.left);
    }
}

TEST_F(ShopTradeTest, TheCountDownTakesAboutOneAndAHalfSecondsWhateverThePrice) {
    for (int k : {1, 20}) {  // 200 and 2100
        openShop(5000);
        shop()->selectedBallsItem(k);
        // 0.1 s before the first step, then 1.2 s of steps.
        runSeconds(0.05f);
        EXPECT_EQ(shop()->_coinLabel->getString(), "5000");
        runSeconds(0.7f);
        const int midway = std::stoi(shop()->_coinLabel->getString());
        EXPECT_LT(midway, 5000);
        EXPECT_GT(midway, data()->getCoin());
        runSeconds(0.6f);
        EXPECT_EQ(shop()->_coinLabel->getString(), std::to_string(data()->getCoin()));
    }
}

TEST_F(ShopTradeTest, TooFewCoinsOpenTheDialogAndChangeNothing) {
    openShop(199);
    const std::string before = data()->getSkinData();
    shop()->selectedBallsItem(1);  // 200
    auto* dialog = dynamic_cast<NoEnoughLayer*>(shop()->getChildByTag(ShopLayer::kNoEnoughTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 5);
    EXPECT_EQ(data()->getCoin(), 199);
    EXPECT_EQ(data()->getSkinData(), before);
    EXPECT_EQ(data()->getSelectedSkin(), 0);
    EXPECT_FALSE(cell(true, 1)->isShownOwned());
    EXPECT_TRUE(pulses(cell(true, 0)));
    runSeconds(1.5f);
    EXPECT_EQ(shop()->_coinLabel->getString(), "199");

    // A second tap that reaches the shop in the same moment opens no second dialog.
    shop()->selectedBallsItem(2);
    int dialogs = 0;
    for (eng::Node* child : shop()->getChildren()) dialogs += dynamic_cast<NoEnoughLayer*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(ShopTradeTest, ChoosingAnOwnedCellSpendsNothingAndMovesTheSelection) {
    data()->setSkinData("1A0A1A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A");
    openShop(50);
    shop()->selectedBallsItem(2);
    EXPECT_EQ(data()->getSelectedSkin(), 2);
    EXPECT_EQ(data()->getCoin(), 50);
    EXPECT_TRUE(pulses(cell(true, 2)));
    EXPECT_FALSE(pulses(cell(true, 0)));
    EXPECT_FLOAT_EQ(cell(true, 0)->_frame->getScale(), 1.0f);
    EXPECT_EQ(shop()->getChildByTag(ShopLayer::kNoEnoughTag), nullptr);

    // The selected cell again: chosen anew, its pulse starting over, nothing spent.
    runSeconds(0.5f);
    shop()->selectedBallsItem(2);
    EXPECT_FLOAT_EQ(cell(true, 2)->_frame->getScale(), 1.0f);
    EXPECT_TRUE(pulses(cell(true, 2)));
    EXPECT_EQ(data()->getCoin(), 50);
    EXPECT_EQ(buttonSounds(), 2);
}

TEST_F(ShopTradeTest, ASlicerBoughtOrChosenIsReadyForThePlayField) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    frames.removeSpriteFrameByName("slicer3");
    frames.removeSpriteFrameByName("slicer6");
    data()->setSlicerData("1A0A0A0A0A0A1A0A0A0A0A0A0A0A0A");
    openShop(1000);
    shop()->selectedSlicersItem(3);  // bought: 1000
    EXPECT_EQ(data()->getCoin(), 0);
    EXPECT_EQ(data()->getSelectedSlicer(), 3);
    EXPECT_EQ(data()->getSlicerData(), "1A0A0A1A0A0A1A0A0A0A0A0A0A0A0A");
    ASSERT_NE(frames.getSpriteFrameByName("slicer3"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("slicer3")->getRect(), eng::Rect(0, 0, 720, 180));

    shop()->selectedSlicersItem(6);  // owned already
    EXPECT_EQ(data()->getSelectedSlicer(), 6);
    EXPECT_NE(frames.getSpriteFrameByName("slicer6"), nullptr);

    frames.removeSpriteFrameByName("slicer9");
    shop()->selectedSlicersItem(9);  // not affordable: nothing is loaded
    EXPECT_EQ(frames.getSpriteFrameByName("slicer9"), nullptr);
    EXPECT_EQ(data()->getSelectedSlicer(), 6);
}

TEST_F(ShopTradeTest, AVideoRewardIsStoredAtOnceAndCountedUp) {
    openShop(10);
    pressVideo();
    EXPECT_EQ(host->take(), std::vector<std::string>{"showRewardedVideo(false)"});
    data()->showVideo_coin(25);  // odd: the count still ends on the exact balance
    EXPECT_EQ(data()->getCoin(), 35);
    EXPECT_EQ(shop()->_coins, 35);
    expectCount(countFor(1.5f), 10, 35);
}

TEST_F(ShopTradeTest, TheRateDialogTakesTheThirdAndTenthRequestsWhileUnrated) {
    openShop();
    for (int request = 1; request <= 11; ++request) {
        pressVideo();
        const bool rateDialog = request == 3 || request == 10;
        auto* rate = dynamic_cast<RateLayer*>(shop()->getChildByTag(ShopLayer::kRateTag));
        EXPECT_EQ(rate != nullptr, rateDialog) << request;
        // The rate dialog shows the banner instead of asking for a video.
        EXPECT_EQ(host->take(), std::vector<std::string>{rateDialog ? "showAdMobBanner(true)" : "showRewardedVideo(false)"})
            << request;
        if (rate) {
            EXPECT_EQ(rate->getLocalZOrder(), 1230);
            rate->closeCall();
            host->take();
        } else {
            data()->showVideo_coin(2);
            finishCount();
        }
        EXPECT_EQ(data()->getShowVideo_count(), request);
    }
    EXPECT_EQ(data()->getCoin(), 2 * 9);

    data()->setRate(true);
    data()->setShowVideo_count(19);  // the 20th request, once rated, is a video
    pressVideo();
    EXPECT_EQ(host->take(), std::vector<std::string>{"showRewardedVideo(false)"});
}

TEST_F(ShopTradeTest, WhileAVideoIsPendingTheButtonNeitherCountsNorBringsTheRateDialog) {
    openShop();
    pressVideo();  // request 1: a video, not yet answered
    host->take();
    pressVideo();
    pressVideo();  // would be the 3rd request
    EXPECT_EQ(data()->getShowVideo_count(), 1);
    EXPECT_EQ(shop()->getChildByTag(ShopLayer::kRateTag), nullptr);
    EXPECT_TRUE(host->take().empty());

    data()->showVideo_coin(40);
    EXPECT_EQ(data()->getCoin(), 40);
    pressVideo();  // answered: the next press is request 2
    EXPECT_EQ(data()->getShowVideo_count(), 2);
}

TEST_F(ShopTradeTest, TheVideoButtonDipsAndComesBackToItsRestScale) {
    openShop();
    const float rest = shop()->_videoScale;
    EXPECT_FLOAT_EQ(shop()->_videoItem->getScale(), rest);
    pressVideo();
    runSeconds(0.2f);
    EXPECT_NEAR(shop()->_videoItem->getScale(), rest - 0.15f, 0.01f);
    runSeconds(0.25f);
    EXPECT_FLOAT_EQ(shop()->_videoItem->getScale(), rest);
}

TEST_F(ShopTradeTest, ACountStartedWhileAnotherRunsEndsOnTheBalance) {
    openShop(3000);
    shop()->selectedBallsItem(9);  // 1000
    runSeconds(0.5f);
    pressVideo();
    data()->showVideo_coin(7);
    finishCount();
    EXPECT_EQ(data()->getCoin(), 2007);
    EXPECT_EQ(shop()->_coinLabel->getString(), "2007");
}

TEST_F(ShopTradeTest, RewardsThatAddNothingChangeNothing) {
    openShop(70);
    for (int n : {0, -50}) {
        shop()->showVideo_call(n);
        runSeconds(0.3f);
        EXPECT_EQ(data()->getCoin(), 70) << n;
        EXPECT_EQ(shop()->_coinLabel->getString(), "70") << n;
    }
}

TEST_F(ShopTradeTest, ARewardOnABalanceNearTheTopStaysThereInsteadOfTurningIntoADebt) {
    openShop(INT_MAX - 5);
    pressVideo();
    data()->showVideo_coin(50);
    EXPECT_EQ(data()->getCoin(), INT_MAX);
    finishCount();
    EXPECT_EQ(shop()->_coinLabel->getString(), std::to_string(INT_MAX));
}

} // namespace
