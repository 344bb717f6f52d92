// The overlay base and the small dialogs: the dimming and panel scale, touches swallowed
// below a dialog, the help screen leaving once (into the first game or the main menu), the
// quit dialog, the rate dialog and the not-enough-coins dialog with its rate-or-video rule.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/NoEnoughLayer.h"
#include "game/ui/PausedLayer.h"
#include "game/ui/QuitScene.h"
#include "game/ui/RateLayer.h"
#include "tests/support/MenusFixture.h"

namespace {

// A screen below the dialogs that counts the touches it is offered.
class CountingLayer : public eng::Layer {
public:
    static CountingLayer* create() { return eng::createRef<CountingLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    // The count goes up when a touch is offered, not when a tap is completed, so a count of 0
    // means that a dialog above stopped the touch before it came this far.
    bool onTouchBegan(eng::Touch*, eng::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class DialogTest : public testing_support::MenusFixture {
protected:
    // Shows a scene that holds just the counting layer, for a test to put its dialog on. The
    // sounds and host calls recorded while the scene came up are dropped last, so that the checks
    // that follow see what the dialog itself caused.
    CountingLayer* screenBelow() {
        eng::Scene* scene = eng::Scene::create();
        CountingLayer* below = CountingLayer::create();
        scene->addChild(below);
        show(scene);
        clearSounds();
        host->take();
        return below;
    }
    // Matches a whole recorded call, arguments included: "showAdMobBanner(true)" does not match
    // "showAdMobBanner(false)". It ignores order and repeats, so tests that care about those
    // compare the full list instead.
    static bool contains(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(DialogTest, ThePanelScaleFollowsTheScreenRatio) {
    struct Case {
        float ratio, scale;
    };
    // The ratio is a float compared with 1.4 and 1.67 as doubles: 1.4f is just below 1.4.
    const Case cases[] = {{1.33f, 0.36f}, {1.4f, 0.36f}, {1.41f, 0.39f}, {1.6f, 0.39f},
                          {1.67f, 0.39f}, {1.68f, 0.43f}, {2.0f, 0.43f}};
    for (const Case& c : cases) {
        // The ratio is written straight into the shared manager, before the dialog is created, so
        // no screen has to be resized. 1.67f is also just below its double, about 1.66999996, and
        // so still gets 0.39.
        GameDateManager::getInstance()->_screenRatio = c.ratio;
        RateLayer* layer = RateLayer::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->getPanelScale(), c.scale) << c.ratio;
    }
}

TEST_F(DialogTest, TheDimmingDimsOnlyWhatLiesBelowTheDialog) {
    PausedLayer* paused = PausedLayer::create();
    RateLayer* rate = RateLayer::create();
    EXPECT_EQ(paused->getDimmingAlpha(), 100);
    EXPECT_EQ(rate->getDimmingAlpha(), 180);
    EXPECT_EQ(rate->getColor(), eng::Color3B(0, 0, 0));
    // The dialog's own pictures are drawn at full strength.
    auto* picture = find<eng::Sprite>(rate);
    ASSERT_NE(picture, nullptr);
    // If the dimming's opacity were passed down to the children, this picture would be drawn at
    // 180 instead of 255.
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
}

TEST_F(DialogTest, ATouchOnTheDimmedAreaReachesNothing) {
    CountingLayer* below = screenBelow();
    RateLayer* rate = RateLayer::create();
    // The constant serves as both z-order and tag. The tag is how the tests find the dialog again,
    // or see that it has gone.
    below->addChild(rate, RateLayer::kTag, RateLayer::kTag);
    runFrames(1);
    tap(director()->getVisibleOrigin() + eng::Vec2(20, 20));
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(buttonSounds(), 0);
    // The dialog must still be there as well: a touch beside its buttons does not close it.
    EXPECT_EQ(below->getChildByTag(RateLayer::kTag), rate);
}

TEST_F(DialogTest, HelpLeadsIntoTheFirstGameOnceHoweverItIsClosed) {
    // The test depends on a fresh state in which no game has been started. Otherwise closing the
    // help screen would lead to the main menu, as a later test shows.
    ASSERT_TRUE(GameDateManager::getInstance()->getFirstGame());
    show(HelpLayer::scene());
    EXPECT_EQ(GameDateManager::getInstance()->_curScreen, MODE_HELP);
    EXPECT_TRUE(contains(host->take(), "showAdMobBanner(false)"));
    clearSounds();
    // Its touch and its back key both close it, and here both come at once.
    HelpLayer* help = running<HelpLayer>();
    // The first call decides where to go and the second must do nothing. Without that guard there
    // would be a second click and a second screen built during the change.
    help->closeCall();
    help->closeCall();
    EXPECT_EQ(buttonSounds(), 1);
    GameDateManager* data = GameDateManager::getInstance();
    EXPECT_EQ(data->_lastScreen, MODE_HELP);
    // The code is checked before the change of screens has finished, because building a screen
    // already sets it. A main menu built by the second call would have replaced MODE_CLASSIC here,
    // although the game is what ends up showing.
    EXPECT_EQ(data->_curScreen, MODE_CLASSIC) << "no main menu built over the first game's codes";
    settle();
    EXPECT_EQ(screenName(), "ClassicGame");
    EXPECT_FALSE(data->getFirstGame());
}

TEST_F(DialogTest, ATouchAndTheBackKeyTogetherCloseHelpOnce) {
    show(HelpLayer::scene());
    clearSounds();
    // There is no lift: pressing down is enough to close the screen. The back key arrives before
    // the next frame, so both compete for the same exit.
    touchDown(director()->getVisibleOrigin() + eng::Vec2(300, 300));
    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(buttonSounds(), 1);
    settle();
    EXPECT_EQ(screenName(), "ClassicGame");
}

TEST_F(DialogTest, OnceAGameHasStartedHelpReturnsToTheMainMenu) {
    // Stands in for a game played earlier, which is what changes the destination of the help
    // screen.
    GameDateManager::getInstance()->firstGame(false);
    show(HelpLayer::scene());
    keyReleased(6);
    runFrames(1);
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
}

TEST_F(DialogTest, TheQuitDialogReturnsToTheMenuOrEndsTheGame) {
    show(QuitScene::scene());
    EXPECT_EQ(GameDateManager::getInstance()->_curScreen, MODE_QUIT);
    // Taking the calls also empties the host's record, so the second take below holds just what
    // leaving the dialog caused.
    auto calls = host->take();
    EXPECT_TRUE(contains(calls, "showAdMobMRect(true)"));
    EXPECT_TRUE(contains(calls, "showAdMobBanner(false)"));
    clearSounds();
    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_QUIT);
    EXPECT_EQ(buttonSounds(), 0) << "the quit dialog's buttons are silent";
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
    calls = host->take();
    EXPECT_TRUE(contains(calls, "showAdMobMRect(false)"));
    EXPECT_TRUE(contains(calls, "showAdMobBanner(true)"));

    // The dialog is opened afresh because the first one has already led back to the menu.
    show(QuitScene::scene());
    running<QuitScene>()->yesCall();
    EXPECT_TRUE(director()->isEnding());
    // Ending the game must not also start a change of screens.
    EXPECT_FALSE(director()->isChangingScene());
}

TEST_F(DialogTest, TheQuitTitleIsSmallerOnVeryTallScreens) {
    const std::pair<float, float> cases[] = {{770, 0.58f}, {720, 0.65f}};  // 1.9 and 1.78 on 405 wide
    for (const auto& [height, scale] : cases) {
        // The shape is set before the dialog is created, because the scale is read from it
        // straight after creation. 770 / 405 is about 1.90 and 720 / 405 about 1.78, so the limit
        // lies somewhere between the two.
        useScreen(405, height);
        QuitScene* quit = QuitScene::create();
        auto* title = find<eng::Sprite>(quit);
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->getScale(), scale);
    }
}

TEST_F(DialogTest, RatingIsRememberedAndClosingAsksAgainLater) {
    CountingLayer* below = screenBelow();
    RateLayer* rate = RateLayer::create();
    below->addChild(rate, RateLayer::kTag, RateLayer::kTag);
    EXPECT_EQ(host->take(), std::vector<std::string>{"showAdMobBanner(true)"});
    rate->closeCall();
    // Closing leaves the rating flag unset, which is what allows the question to come up again.
    EXPECT_FALSE(GameDateManager::getInstance()->getRate());
    EXPECT_EQ(host->take(), std::vector<std::string>{"showAdMobBanner(false)"});
    EXPECT_EQ(below->getChildByTag(RateLayer::kTag), nullptr);

    // The closed dialog has been removed from its parent, so its pointer must not be used again
    // and a new one is made for the second answer.
    rate = RateLayer::create();
    below->addChild(rate, RateLayer::kTag, RateLayer::kTag);
    host->take();
    rate->rateCall();
    EXPECT_TRUE(GameDateManager::getInstance()->getRate());
    // The whole list is compared, so the order counts too: the banner is put away before the
    // rating is asked for.
    EXPECT_EQ(host->take(), (std::vector<std::string>{"showAdMobBanner(false)", "rateApp()"}));
    EXPECT_EQ(below->getChildByTag(RateLayer::kTag), nullptr);
    EXPECT_EQ(buttonSounds(), 2);
}

TEST_F(DialogTest, FreeCoinsAskForARatingOnTheThirdRequestAndAVideoOtherwise) {
    CountingLayer* below = screenBelow();
    // Requests 1 to 4 while unrated: video, video, rating, video.
    const bool rating[] = {false, false, true, false};
    for (bool expectRating : rating) {
        NoEnoughLayer* dialog = NoEnoughLayer::create();
        below->addChild(dialog, 5, 5);
        // Drops the calls made while the dialog was created, so that calls holds those of the
        // press alone.
        host->take();
        dialog->freeCoin();
        const auto calls = host->take();
        EXPECT_EQ(below->getChildByTag(5), nullptr) << "every press removes the dialog";
        // A rating dialog and a video request exclude each other: the third press must give the
        // first without the second, the other three the second without the first.
        EXPECT_EQ(below->getChildByTag(RateLayer::kTag) != nullptr, expectRating);
        EXPECT_EQ(contains(calls, "showRewardedVideo(false)"), !expectRating);
        // A rating dialog left over from the third round would still be found in the fourth, where
        // none is expected. In the other rounds there is none to remove.
        below->removeChildByTag(RateLayer::kTag);
        GameDateManager::getInstance()->resumeVideoFaid();  // the host answers, so the next can ask
    }
    // The press that brought up the rating dialog counts as well: three videos and one rating make
    // 4.
    EXPECT_EQ(GameDateManager::getInstance()->getShowVideo_count(), 4);
}

TEST_F(DialogTest, FreeCoinsWhileAVideoIsPendingNeitherCountNorAskAgain) {
    CountingLayer* below = screenBelow();
    NativeBridge::showRewardedVideo(false);  // a request already on its way
    host->take();
    NoEnoughLayer* dialog = NoEnoughLayer::create();
    below->addChild(dialog, 5, 5);
    dialog->freeCoin();
    EXPECT_FALSE(contains(host->take(), "showRewardedVideo(false)"));
    EXPECT_EQ(below->getChildByTag(RateLayer::kTag), nullptr);
    // The ignored press leaves the count at 0. If it counted, presses made during a wait would
    // bring the rating dialog forward.
    EXPECT_EQ(GameDateManager::getInstance()->getShowVideo_count(), 0);
    EXPECT_EQ(below->getChildByTag(5), nullptr) << "the press still closes the dialog";
}

TEST_F(DialogTest, TheNotEnoughDialogClosesFromItsCloseAreaAndSwallowsOtherTouches) {
    CountingLayer* below = screenBelow();
    NoEnoughLayer* dialog = NoEnoughLayer::create();
    EXPECT_EQ(host->take(), std::vector<std::string>{"showAdMobBanner(false)"});
    below->addChild(dialog, 5, 5);
    runFrames(1);
    ASSERT_NE(dialog->_closeSprite, nullptr);
    // An opacity of 1 out of 255 is practically invisible: the sprite marks out an area to touch
    // rather than a picture to see.
    EXPECT_EQ(dialog->_closeSprite->getOpacity(), 1);
    tap(director()->getVisibleOrigin() + eng::Vec2(20, 20));
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(below->getChildByTag(5), dialog);
    // The close area lies where the close button's numbers put it in the dialog's own space.
    // A copy: the touch-down closes the dialog and frees the sprite the position belongs to.
    const eng::Vec2 closeArea = dialog->_closeSprite->getPosition();
    tap(closeArea);
    EXPECT_EQ(below->getChildByTag(5), nullptr);
    // The tap's press removes the dialog, yet neither that press nor the lift after it may count
    // as a touch on the layer that is now uncovered.
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(host->take(), std::vector<std::string>{"showAdMobBanner(false)"});
    EXPECT_EQ(buttonSounds(), 0) << "closing it is silent";
}

TEST_F(DialogTest, TheNotEnoughDialogIsSmallerOnShortScreens) {
    // On a width of 750 these heights give ratios of about 1.33 and 1.78, one on each side of the
    // dialog's limit for short screens.
    for (float height : {1000.0f, 1334.0f}) {
        useScreen(750, height);
        NoEnoughLayer* dialog = NoEnoughLayer::create();
        const bool shortScreen = height == 1000.0f;
        const eng::Size W = director()->getVisibleSize();
        eng::LayerColor* panel = nullptr;
        // The panel has no tag to look it up by, so it is recognised as the white colour layer
        // among the direct children. If a second white layer were added, the last one would be
        // taken.
        for (eng::Node* child : dialog->getChildren())
            if (auto* layer = dynamic_cast<eng::LayerColor*>(child); layer && layer->getColor() == eng::Color3B(255, 255, 255))
                panel = layer;
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->getPositionY(), W.height * (shortScreen ? 0.525f : 0.535f));
        auto* line = find<eng::Label>(panel);
        ASSERT_NE(line, nullptr);
        EXPECT_FLOAT_EQ(line->getScale(), shortScreen ? 0.7f : 0.85f);
        EXPECT_EQ(line->getString(), "No enough coins,");
    }
}

} // namespace
