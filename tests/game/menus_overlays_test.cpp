// The overlays over a play scene: the extra-life offer (its countdown, its three ways out,
// the wait for a video's answer and its end after 30 s without one, its scales by screen) and
// the pause overlay (the engine paused below it, resume, restart, main menu and sound).
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/physics/PhysicsBody.h"
#include "game/common/DeviceLanguage.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"
#include "game/ui/EndLayer.h"
#include "game/ui/ExtraLifeLayer.h"
#include "game/ui/PausedLayer.h"
#include "tests/support/MenusFixture.h"

namespace {

// A play scene that only counts what the overlays ask of it.
class CountingPlayScene : public GameScene {
public:
    static CountingPlayScene* create() { return eng::createRef<CountingPlayScene>(); }
    bool init() override {
        // The base comes first, so a scene whose base init fails is never registered as a
        // listener.
        if (!GameScene::init()) return false;
        // The registration is under MODE_CLASSIC whatever code play() sets later. Through it a
        // video's answer reaches extraLife_Resume or endCall below.
        GameDateManager::getInstance()->setRewardedVideoListener(MODE_CLASSIC, this);
        return true;
    }
    void extraLife_Resume() override { ++resumes; }
    // Ending is only counted here and changes no scene. A test can so tell a video that timed out
    // (ends goes up) from an offer that was closed (the director changes scene).
    void endCall() override { ++ends; }
    bool onTouchBegan(eng::Touch*, eng::Event*) override {
        ++touches;
        return true;
    }
    std::string describe() const override { return "CountingPlayScene"; }
    // Paused under the menus' overlay, as the play modes are.
    eng::Node* createPauseOverlay() override { return PausedLayer::create(); }
    // An overlay of another type, or a null one, fails the cast and is ignored.
    void resumeThroughOverlay(eng::Node* overlay) override {
        if (auto* paused = dynamic_cast<PausedLayer*>(overlay)) paused->pausedCall();
    }
    int resumes = 0, ends = 0, touches = 0;
};

class OverlayTest : public testing_support::MenusFixture {
protected:
    // Builds a running game with one ball and returns it. The scene graph owns the game, so the
    // pointer is good only while that scene lives.
    CountingPlayScene* play(GAME_MODE code = MODE_CLASSIC) {
        eng::Scene* scene = GameScene::CreateScene();
        CountingPlayScene* game = CountingPlayScene::create();
        scene->addChild(game);
        show(scene);
        // The modes bring the balls: one, launched.
        game->addBallToLayer(director()->getVisibleOrigin() + eng::Vec2(375, 667));
        game->_balls.back()->addBodySpr();
        // The mode is nothing but this code: the scene class is the same for each mode, so a test
        // that sees modes differ sees the overlays reading _curScreen.
        GameDateManager::getInstance()->_curScreen = code;
        // Sounds and host calls made while the scene was set up are dropped last, so a test counts
        // from zero what the overlay itself causes.
        clearSounds();
        host->take();
        return game;
    }
    // Puts an offer over the game as if it had ended on the given level. The two identical boards
    // stand for two pieces, which the end screen should later receive as a list of two.
    ExtraLifeLayer* offer(CountingPlayScene* game, int level = 3) {
        GameDateManager::getInstance()->_level = level;
        const std::vector<eng::Vec2> board = {{100, 400}, {650, 400}, {650, 950}, {100, 950}};
        ExtraLifeLayer* layer = ExtraLifeLayer::create({board, board}, {board, board}, MODE_CLASSIC);
        // The tag is what later lookups use to see whether the offer is still up; the same value
        // also serves as its drawing order.
        game->addChild(layer, ExtraLifeLayer::kTag, ExtraLifeLayer::kTag);
        return layer;
    }
};

TEST_F(OverlayTest, TheCountdownShowsFiveToOneAndEndsTheGameOnTheFifthTick) {
    CountingPlayScene* game = play();
    ExtraLifeLayer* layer = offer(game);
    EXPECT_EQ(host->take(), std::vector<std::string>{"showAdMobBanner(false)"});
    std::vector<std::string> shown{layer->_countLabel->getString()};
    // Runs 299 of the 300 frames that five seconds take at 60 a second, one at a time, so that
    // each change of the label is caught and the closing frame is left for a step of its own.
    for (int f = 0; f < 5 * 60 - 1; ++f) {
        runFrames(1);
        if (layer->_countLabel->getString() != shown.back()) shown.push_back(layer->_countLabel->getString());
        // By now 151 frames have run, about 2.5 s, so the ring should stand near 100 * (1 - 2.5 /
        // 5.1), about 51 percent.
        if (f == 150) {
            EXPECT_NEAR(layer->_ring->getPercentage(), 100 * (1 - 2.5f / 5.1f), 1.0) << "the ring empties";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(director()->isChangingScene());
    runFrames(1);
    EXPECT_TRUE(director()->isChangingScene()) << "the fifth tick closes the offer";
    // Running out sounds the button's click too, though nothing was pressed.
    EXPECT_EQ(buttonSounds(), 1);
    settle();
    EXPECT_EQ(screenName(), "EndLayer");
    EXPECT_EQ(running<EndLayer>()->_outlineList.size(), 2u) << "the end screen gets the game's pieces";
}

TEST_F(OverlayTest, ALifeCostsOneHundredAndFiftyCoins) {
    CountingPlayScene* game = play();
    // One coin short of the price: the click is heard, but no coin is taken and the offer stays
    // up.
    GameDateManager::getInstance()->setCoin(149);
    ExtraLifeLayer* layer = offer(game);
    layer->coinGetLife();
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(game->resumes, 0);
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 149);
    // Just over one second holds a single tick, so 5 becomes 4.
    runSeconds(1.1f);
    EXPECT_EQ(layer->_countLabel->getString(), "4") << "the countdown goes on";

    // Exactly the price is enough and leaves 0.
    GameDateManager::getInstance()->setCoin(150);
    layer->coinGetLife();
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 0);
    EXPECT_EQ(game->resumes, 1);
    EXPECT_EQ(game->getChildByTag(ExtraLifeLayer::kTag), nullptr);
    // Longer than the whole five-second countdown, so a tick still running after the purchase
    // would show.
    runSeconds(6);
    EXPECT_FALSE(director()->isChangingScene()) << "a paid offer never ends the game";
    EXPECT_EQ(game->ends, 0);
}

TEST_F(OverlayTest, DecliningStoresANewBestAndSubmitsIt) {
    struct Case {
        int level, best;
        int stored;
        std::vector<std::string> submitted;
    };
    // Level 7 against a best of 5 is stored and submitted; against 9 the best stays. An equal 7
    // submits nothing, as only a higher level counts as a new best.
    const Case cases[] = {{7, 5, 7, {"submitScore(0,7)"}}, {7, 9, 9, {}}, {7, 7, 7, {}}};
    for (const Case& c : cases) {
        CountingPlayScene* game = play();
        GameDateManager::getInstance()->setClassicLevel(c.best);
        // Set to something other than the classic code, so the check after closing proves that
        // closeCall wrote it.
        GameDateManager::getInstance()->_lastScreen = MODE_MAIN_MENU;
        ExtraLifeLayer* layer = offer(game, c.level);
        host->take();
        layer->closeCall();
        EXPECT_EQ(GameDateManager::getInstance()->getClassicLevel(), c.stored);
        std::vector<std::string> scores;
        // The list is narrowed to calls that start with submitScore, so other host calls made on
        // closing do not matter.
        for (const std::string& call : host->take())
            if (call.rfind("submitScore", 0) == 0) scores.push_back(call);
        EXPECT_EQ(scores, c.submitted) << "level " << c.level << ", best " << c.best;
        EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_CLASSIC);
        // Each round lets its scene change finish before the next one shows a new game.
        settle();
        EXPECT_EQ(screenName(), "EndLayer");
    }
}

TEST_F(OverlayTest, AfterTheVideoIsAskedForTheGameWaitsForTheHostsAnswer) {
    CountingPlayScene* game = play();
    ExtraLifeLayer* layer = offer(game);
    host->take();
    layer->videoGetLife();
    EXPECT_EQ(host->take(), std::vector<std::string>{"showRewardedVideo(true)"});
    EXPECT_EQ(game->getChildByTag(ExtraLifeLayer::kTag), nullptr) << "the offer is gone";
    // Twice the length of the countdown, so one that was still running would have closed the game
    // by now.
    runSeconds(10);
    EXPECT_FALSE(director()->isChangingScene()) << "the countdown stopped with the request";
    EXPECT_EQ(game->ends, 0);

    GameDateManager::getInstance()->showVideo_coin(1);
    EXPECT_EQ(game->resumes, 1);
    // With the 10 s above this makes 35 s since the request, past the 30 s limit.
    runSeconds(25);
    EXPECT_EQ(game->ends, 0) << "an answered request has nothing left to time out";
}

TEST_F(OverlayTest, WithoutAnAnswerIn30SecondsTheGameEndsAsDeclined) {
    CountingPlayScene* game = play();
    offer(game)->videoGetLife();
    runSeconds(29.9f);
    EXPECT_EQ(game->ends, 0);
    EXPECT_TRUE(GameDateManager::getInstance()->isRewardedVideoPending());
    // 29.9 s and 0.2 s together cross the 30 s limit, so the end falls between the two checks.
    runSeconds(0.2f);
    EXPECT_EQ(game->ends, 1);
    EXPECT_FALSE(GameDateManager::getInstance()->isRewardedVideoPending());
    // The host's late answer finds nothing to resume.
    GameDateManager::getInstance()->showVideo_coin(1);
    EXPECT_EQ(game->resumes, 0);
    // Another full limit passes, to show that the timeout does not fire a second time.
    runSeconds(31);
    EXPECT_EQ(game->ends, 1);
}

TEST_F(OverlayTest, TheOfferActsOnceWhateverAsksForIt) {
    CountingPlayScene* game = play();
    // More than the 150 a life costs, so an unchanged balance shows that the spent offer refused,
    // not that coins were lacking.
    GameDateManager::getInstance()->setCoin(500);
    ExtraLifeLayer* layer = offer(game);
    // Asking for the video takes the offer off the game. This reference keeps the layer alive for
    // the two calls that follow.
    eng::RefPtr<ExtraLifeLayer> keep(layer);
    layer->videoGetLife();
    layer->coinGetLife();
    layer->closeCall();
    runFrames(1);
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 500);
    EXPECT_EQ(game->resumes, 0);
    EXPECT_FALSE(director()->isChangingScene());
}

TEST_F(OverlayTest, TheOffersButtonsGrowWithTheScreen) {
    struct Case {
        float w, h;
        float ring, count, buttons, close;
    };
    // The screens are 1.33, 1.6, 1.78 and 2.17 times as tall as wide. Ring, count and close button
    // reach full size by 1.6, while the coin and video buttons grow once more by 1.78.
    const Case cases[] = {{750, 1000, 0.6f, 1.3f, 0.4f, 0.8f},
                          {750, 1200, 0.8f, 1.6f, 0.5f, 1.0f},
                          {405, 720, 0.8f, 1.6f, 0.6f, 1.0f},
                          {405, 880, 0.8f, 1.6f, 0.6f, 1.0f}};
    for (const Case& c : cases) {
        // The size is set before the offer is made, so that the layer is laid out for it.
        useScreen(c.w, c.h);
        CountingPlayScene* game = play();
        ExtraLifeLayer* layer = offer(game);
        EXPECT_FLOAT_EQ(layer->_ring->getScale(), c.ring) << c.h / c.w;
        EXPECT_FLOAT_EQ(layer->_countLabel->getScale(), c.count);
        EXPECT_FLOAT_EQ(layer->_coinItem->getScale(), c.buttons);
        EXPECT_FLOAT_EQ(layer->_videoItem->getScale(), c.buttons);
        EXPECT_FLOAT_EQ(layer->_closeItem->getScale(), c.close);
    }
}

// ---- pause ---------------------------------------------------------------------------------------

class PauseTest : public OverlayTest {
protected:
    static eng::Vec2 velocity(Ball* ball) { return ball->getPhysicsBody()->getVelocity(); }
    // Pauses as the game's own button does, runs one frame and looks the overlay up by its tag.
    // The result is null if no overlay of this type is there.
    PausedLayer* pause(CountingPlayScene* game) {
        game->pauseCall();
        runFrames(1);
        return dynamic_cast<PausedLayer*>(game->getChildByTag(PausedLayer::kTag));
    }
    // Gathers the texts of the layer's direct label children, in child order; labels nested deeper
    // are not included.
    std::vector<std::string> labels(PausedLayer* layer) {
        std::vector<std::string> out;
        for (eng::Node* child : layer->getChildren())
            if (auto* l = dynamic_cast<eng::Label*>(child)) out.push_back(l->getString());
        return out;
    }
};

TEST_F(PauseTest, PausingStopsTheEngineBelowAndResumingStartsItAgain) {
    CountingPlayScene* game = play();
    ASSERT_FALSE(game->_balls.empty());
    runFrames(5);
    Ball* ball = game->_balls.front();
    const eng::Vec2 moving = velocity(ball);
    // A ball already at rest would make the stop and the restart below prove nothing.
    ASSERT_NE(moving, eng::Vec2::ZERO);

    PausedLayer* layer = pause(game);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(layer->getDimmingAlpha(), 100);
    EXPECT_EQ(velocity(ball), eng::Vec2::ZERO);
    // Taking the calls also empties the record, so the check after resuming sees only what the
    // resume sent.
    auto calls = host->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showAdMobBanner(true)"), calls.end());

    clearSounds();
    layer->pausedCall();
    EXPECT_FALSE(director()->isPaused());
    // Pausing set the velocity to zero, so the old one has to be kept somewhere and given back
    // unchanged.
    EXPECT_EQ(velocity(ball), moving);
    EXPECT_EQ(game->getChildByTag(PausedLayer::kTag), nullptr);
    EXPECT_EQ(host->take(), std::vector<std::string>{"showAdMobBanner(false)"});
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(PauseTest, TheBackKeyResumesAPausedGame) {
    CountingPlayScene* game = play();
    pause(game);
    // The key has to get through while the director is paused, or the game could not be left this
    // way.
    keyReleased(6);
    runFrames(1);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(game->getChildByTag(PausedLayer::kTag), nullptr);
}

TEST_F(PauseTest, ResumingTrioStartsEveryBallAndOtherModesTheFirst) {
    for (GAME_MODE mode : {MODE_TRIO, MODE_JUST_THREE}) {
        CountingPlayScene* game = play(mode);
        // Two more balls join the one from play(), which makes three.
        for (int i = 0; i < 2; ++i) {
            game->addBallToLayer(director()->getVisibleOrigin() + eng::Vec2(375, 667));
            game->_balls.back()->addBodySpr();
        }
        runFrames(2);
        ASSERT_EQ(game->_balls.size(), 3u);
        PausedLayer* layer = pause(game);
        layer->pausedCall();
        int moving = 0;
        // Each comparison adds 1 for a moving ball and 0 for a still one.
        for (Ball* ball : game->_balls) moving += velocity(ball) != eng::Vec2::ZERO;
        EXPECT_EQ(moving, mode == MODE_TRIO ? 3 : 1) << gameModeName(mode);
    }
}

TEST_F(PauseTest, WhileTheGameWaitsForAVideoResumingLeavesTheBallsStill) {
    CountingPlayScene* game = play();
    runFrames(2);
    // The request is made directly, without an offer, so that only the pending video differs from
    // an ordinary pause.
    ASSERT_TRUE(GameDateManager::getInstance()->requestRewardedVideo(true));
    PausedLayer* layer = pause(game);
    layer->pausedCall();
    // The engine runs again although the ball does not: resuming the director and launching balls
    // are separate steps.
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(velocity(game->_balls.front()), eng::Vec2::ZERO);
}

TEST_F(PauseTest, RestartAndMainMenuLeaveTheGameWithTheEngineRunning) {
    CountingPlayScene* game = play();
    GameDateManager::getInstance()->_lastScreen = MODE_MAIN_MENU;
    pause(game)->restartCall(nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_CLASSIC);
    auto calls = host->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showAdMobBanner(false)"), calls.end());
    settle();
    // The running scene was a CountingPlayScene, so the new game is chosen by the current mode
    // code and not by the old scene's class.
    EXPECT_EQ(screenName(), "ClassicGame") << "a fresh game of the same mode";

    game = play();
    pause(game)->mainCall();
    EXPECT_FALSE(director()->isPaused());
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_CLASSIC);
}

TEST_F(PauseTest, TheSoundButtonSwitchesTheSettingAndTheOverlayStays) {
    CountingPlayScene* game = play();
    PausedLayer* layer = pause(game);
    layer->soundCall(nullptr);
    EXPECT_FALSE(GameDateManager::getInstance()->getButtonSound());
    // Switching the sound off is silent; switching it back on clicks, which makes the second sound
    // below.
    EXPECT_EQ(buttonSounds(), 1) << "only the pause button's click";
    layer->soundCall(nullptr);
    EXPECT_TRUE(GameDateManager::getInstance()->getButtonSound());
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_EQ(game->getChildByTag(PausedLayer::kTag), layer);
    EXPECT_TRUE(director()->isPaused());
}

TEST_F(PauseTest, TheOverlayNamesTheModeInTheDevicesLanguage) {
    GameDateManager::getInstance()->setTrioLevel(6);
    CountingPlayScene* game = play(MODE_TRIO);
    PausedLayer* english = pause(game);
    EXPECT_EQ(labels(english), (std::vector<std::string>{"Trio", "BEST SCORE", "6"}));
    // The first overlay must go before the next pause, which then builds a new one with texts for
    // the new language.
    english->pausedCall();

    // The device now says Chinese while the stored setting still says English.
    setDeviceLanguage("zh_CN");
    EXPECT_EQ(labels(pause(game)), (std::vector<std::string>{"三 球", "最高分", "6"}));
}

TEST_F(PauseTest, OffAPlayModeTheOverlayShowsNoNameOrLevel) {
    CountingPlayScene* game = play(MODE_SHOP);
    // The overlay itself still appears here; just its three labels are left out.
    EXPECT_TRUE(labels(pause(game)).empty());
}

} // namespace
