// Coming into the shop and going back: the main menu's and the end screen's shop buttons,
// the back button to the screen that opened the shop (the end screen rebuilt without a
// second credit), the home button, the back key closing the dialogs first, leaving once
// however many ways out are taken at once, and a video answer that comes after the shop.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/EndLayer.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/MenuLayer.h"
#include "game/ui/NoEnoughLayer.h"
#include "game/ui/PassingProgressItem.h"
#include "game/ui/RateLayer.h"
#include "tests/support/ShopFixture.h"

namespace {

// Real scene changes are driven here: a screen is shown, the shop is opened from its button bar, a
// way out is taken, and settle() lets the change finish before the new screen is looked up. The
// route travels through the shared GameDateManager, where _lastScreen names the screen left and
// _backFromShop marks a return. What the game asks of the platform is read from host, whose take()
// hands over the calls recorded so far and starts afresh, so tests empty it before the part they
// count.
class ShopLeaveTest : public testing_support::ShopFixture {
protected:
    static GameDateManager* data() { return GameDateManager::getInstance(); }

    // The shop opened by the button bar of the running screen.
    ShopLayer* openFromBar() {
        // A missing bar is recorded with EXPECT and then answered with null, because ASSERT cannot
        // be used in a function that returns a value. Callers assert the pointer themselves.
        MenuLayer* bar = running<MenuLayer>();
        EXPECT_NE(bar, nullptr);
        if (!bar) return nullptr;
        bar->storeCall();
        settle();
        // Sounds and host calls made on the way in are dropped, so a test counts only what happens
        // inside the shop.
        clearSounds();
        host->take();
        return shop();
    }
    // A game of `levels` levels has ended and its screen is shown.
    void endGame(int levels, GAME_MODE mode = MODE_CLASSIC) {
        // The level count sets the coins the end screen credits, 10 for each level, and the mode
        // in _lastScreen tells the shop which game to return to. Both are stored before the screen
        // is built.
        data()->_level = levels;
        data()->_lastScreen = mode;
        const std::vector<eng::Vec2> board = {{100, 400}, {650, 400}, {650, 950}, {100, 950}};
        const std::vector<eng::Vec2> ext = {{375, 400}, {650, 675}, {375, 950}, {100, 675}};
        // All levels share one square board, and the extremes are the middles of its sides, such
        // as (100 + 650) / 2 = 375. What counts is that the lists have one entry per level and can
        // be recognised later.
        _outlines.assign(static_cast<std::size_t>(levels), board);
        _extremes.assign(static_cast<std::size_t>(levels), ext);
        // The end screen gets its lists as arguments, but a return from the shop has to rebuild it
        // from this saved copy.
        data()->save_moreLayerData(_outlines, _extremes);
        show(EndLayer::scene(_outlines, _extremes, mode));
    }
    // To the shop by the end screen's bar and back by the shop's back button.
    EndLayer* throughTheShopAndBack() {
        ShopLayer* opened = openFromBar();
        if (!opened) return nullptr;
        opened->backCall();
        settle();
        // This is null when the running screen is not an end screen, so callers assert it.
        return running<EndLayer>();
    }
    int interstitialsAskedFor() {
        int n = 0;
        // Taking the calls also clears them, so each result covers the time since the last take
        // and has to be added up by the caller.
        for (const std::string& call : host->take()) n += call == "showAdmobInterstitial()";
        return n;
    }

    EndLayer::PieceList _outlines, _extremes;
};

TEST_F(ShopLeaveTest, EnteringTheShopMakesItTheCurrentScreenWithoutTheBanner) {
    // The flag is set beforehand so that finding it false below proves that entering the shop
    // cleared it.
    data()->_backFromShop = true;
    data()->setCoin(0);
    show(ShopLayer::scene(MODE_NONE));
    EXPECT_EQ(data()->_curScreen, MODE_SHOP);
    EXPECT_FALSE(data()->_backFromShop);
    const auto calls = host->take();
    // The banner call is searched for among the others, since entering may make further host
    // calls.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showAdMobBanner(false)"), calls.end());
    EXPECT_EQ(ShopLayer::getInstance(), shop());
}

TEST_F(ShopLeaveTest, BackReturnsToTheMainMenuThatOpenedTheShop) {
    show(MainGameScene::createScene());
    ShopLayer* opened = openFromBar();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(data()->_lastScreen, MODE_MAIN_MENU);
    tapNode(opened->_backItem);
    EXPECT_EQ(buttonSounds(), 1);
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
    // The code copied after the main menu was built is the main menu's own.
    EXPECT_EQ(data()->_lastScreen, MODE_MAIN_MENU);
    EXPECT_EQ(ShopLayer::getInstance(), nullptr) << "the shop that is gone is no instance";
}

TEST_F(ShopLeaveTest, BackRebuildsTheEndScreenFromTheSavedListsWithoutASecondCredit) {
    data()->setCoin(100);
    endGame(3);
    settle();
    runSeconds(1.5f);
    // Three levels credit 3 * 10 coins on top of 100. The balance must have reached 130 before the
    // shop is opened, or a late first credit could pass for a second one.
    ASSERT_EQ(data()->getCoin(), 130);
    ShopLayer* opened = openFromBar();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->_returnMode, MODE_CLASSIC);
    opened->backCall();
    // The flag is checked before settling, while the change to the end screen is still under way.
    EXPECT_TRUE(data()->_backFromShop);
    settle();
    EndLayer* end = running<EndLayer>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->_mode, MODE_CLASSIC);
    EXPECT_EQ(end->_outlineList, _outlines);
    EXPECT_EQ(end->_extremesList, _extremes);
    // The same wait that let the first credit arrive is given again; a second one would show as
    // 160.
    runSeconds(1.5f);
    EXPECT_EQ(data()->getCoin(), 130);
    EXPECT_EQ(end->_coinLabel->getString(), "130");
}

TEST_F(ShopLeaveTest, TheRebuiltEndScreensProgressStripIsTheFinishedGamesModes) {
    // Each mode gets a different best level, so a strip reading another mode's record fails. The
    // games end at two levels, below all four records, which therefore stay as set.
    data()->setClassicLevel(7);
    data()->setTenSecLevel(8);
    data()->setJustThreeLevel(9);
    data()->setTrioLevel(11);
    const std::pair<GAME_MODE, int> games[] = {{MODE_CLASSIC, 7}, {MODE_TEN_SECOND, 8}, {MODE_JUST_THREE, 9}, {MODE_TRIO, 11}};
    for (const auto& [mode, best] : games) {
        SCOPED_TRACE(gameModeName(mode));
        endGame(2, mode);
        settle();
        EndLayer* end = throughTheShopAndBack();
        ASSERT_NE(end, nullptr);
        PassingProgressItem* strip = find<PassingProgressItem>(end);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->shownBestLevel(), best);
        // The strip is full at 20 levels, so a best of 7 fills 0.35 of it and 11 fills 0.55.
        EXPECT_FLOAT_EQ(strip->getFraction(), best / 20.0f);
    }
}

TEST_F(ShopLeaveTest, AFinishedGameAsksForOneInterstitialHoweverOftenItsScreenIsRebuilt) {
    for (bool leaveBeforeIt : {false, true}) {
        SCOPED_TRACE(leaveBeforeIt ? "left for the shop before the interstitial came" : "left after it");
        // Both flags live in the shared data and outlast a screen, so they are set again for each
        // pass.
        data()->_interstitialDue = true;
        data()->_interstitialShown = false;  // as a new game leaves it
        endGame(3);
        settle();
        host->take();
        // The request comes between 0.5 and 1.5 seconds after the screen has settled. In the early
        // pass none has been made when the player leaves, and a rebuilt screen has to make it; in
        // the other pass the rebuilt screens must stay quiet. Either way the sum is one.
        runSeconds(leaveBeforeIt ? 0.5f : 1.5f);
        int asked = interstitialsAskedFor();
        for (int visit = 0; visit < 3; ++visit) {
            ASSERT_NE(throughTheShopAndBack(), nullptr);
            runSeconds(1.5f);
            asked += interstitialsAskedFor();
        }
        EXPECT_EQ(asked, 1);
    }
}

TEST_F(ShopLeaveTest, BackFromAnOpeningThatIsNeitherStaysAndHomeLeavesForTheMainMenu) {
    ShopLayer* opened = openShop();  // as --start shop does: no screen before it
    ASSERT_EQ(data()->_lastScreen, MODE_NONE);
    opened->backCall();
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_FALSE(director()->isChangingScene());
    // Even a back press that leads nowhere stores the shop's code, but it must not use up the one
    // allowed exit: the home button still works afterwards.
    EXPECT_EQ(data()->_lastScreen, MODE_SHOP);

    tapNode(opened->_homeItem);
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_EQ(data()->_lastScreen, MODE_SHOP);
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
    // Leaving by the home button keeps MODE_SHOP, unlike the back button, after which the main
    // menu's own code is found.
    EXPECT_EQ(data()->_lastScreen, MODE_SHOP);
}

TEST_F(ShopLeaveTest, TwoWaysOutAtOnceLeaveOnce) {
    show(MainGameScene::createScene());
    ShopLayer* opened = openFromBar();
    ASSERT_NE(opened, nullptr);
    // The home button and the back key in the same frame.
    const eng::Vec2 home = screenCentre(opened->_homeItem);
    touchDown(home);
    runFrames(1);
    touchUp(home);
    // The touch release and the key release are both queued before the next frame runs, so the
    // second way out arrives before the scene change has gone any further.
    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(data()->_lastScreen, MODE_SHOP) << "the back key did not overwrite the home button's code";
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
}

TEST_F(ShopLeaveTest, TheBackKeyClosesTheDialogsBeforeItLeaves) {
    show(MainGameScene::createScene());
    ShopLayer* opened = openFromBar();
    ASSERT_NE(opened, nullptr);
    opened->selectedBallsItem(5);  // too dear: the not-enough-coins dialog
    // The second dialog is added by hand under its tag. It comes later than the not-enough-coins
    // dialog, yet the first key release must close the other one, so the order does not follow the
    // order of opening.
    opened->addChild(RateLayer::create(), ShopLayer::kRateTag, ShopLayer::kRateTag);
    ASSERT_NE(opened->getChildByTag(ShopLayer::kNoEnoughTag), nullptr);

    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(opened->getChildByTag(ShopLayer::kNoEnoughTag), nullptr);
    EXPECT_NE(opened->getChildByTag(ShopLayer::kRateTag), nullptr);
    EXPECT_FALSE(director()->isChangingScene());

    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(opened->getChildByTag(ShopLayer::kRateTag), nullptr);
    // The release that closes the last dialog is spent on it; leaving takes a third one.
    EXPECT_FALSE(director()->isChangingScene());

    keyReleased(6);
    runFrames(1);
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
}

TEST_F(ShopLeaveTest, AVideoAnsweredAfterTheShopIsLeftAddsNothing) {
    ShopLayer* opened = openShop(20);
    opened->showVideo(opened->_videoItem);
    EXPECT_EQ(host->take(), std::vector<std::string>{"showRewardedVideo(false)"});
    opened->mainCall();
    settle();
    // The answer arrives through the shared data once the shop is gone, so the balance stays at 20
    // and does not become 70.
    data()->showVideo_coin(50);
    EXPECT_EQ(data()->getCoin(), 20);
}

TEST_F(ShopLeaveTest, PurchasesOutliveTheShop) {
    ShopLayer* opened = openShop(400);
    // Slicer 1 costs 100 + 300 = 400, the whole balance, so the purchase also shows that an exact
    // amount is enough.
    opened->selectedSlicersItem(1);  // 400
    opened->mainCall();
    settle();
    EXPECT_EQ(data()->getCoin(), 0);
    EXPECT_EQ(data()->getSelectedSlicer(), 1);
    EXPECT_TRUE(isOwned(data()->getSlicerData(), 1));
    // The next shop shows it.
    openShop(0);
    EXPECT_TRUE(cell(false, 1)->isShownOwned());
    // Running actions on the frame are the selected cell's pulse, so the new shop restored the
    // selection as well as the ownership.
    EXPECT_GT(cell(false, 1)->_frame->getNumberOfRunningActions(), 0u);
}

} // namespace
