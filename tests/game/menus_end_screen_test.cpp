// The end-of-game screen: the coin credit stored at once and counted up on screen, the screen
// the shop rebuilds (no second credit, no counting, the badge still showing the earnings),
// the interstitial one second in only when due, and its buttons and back key.
#include <gtest/gtest.h>

#include <climits>

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDateManager.h"
#include "game/ui/EndLayer.h"
#include "game/ui/MenuLayer.h"
#include "game/ui/MoreLayers.h"
#include "tests/support/MenusFixture.h"

namespace {

// The tests share the pattern of endGame: the state the screen reads goes into the GameDateManager
// first, then the screen is built and shown. Flags such as _backFromShop and _interstitialDue must
// therefore be set before endGame is called, since the screen acts on them as it comes up or soon
// after.
class EndScreenTest : public testing_support::MenusFixture {
protected:
    // A game of `levels` levels of mode `mode` has just ended, with `coins` in the purse.
    EndLayer* endGame(int levels, int coins, GAME_MODE mode = MODE_CLASSIC) {
        GameDateManager* data = GameDateManager::getInstance();
        data->setCoin(coins);
        data->_level = levels;
        data->_lastScreen = mode;
        // The piece is a square of 550 by 550, and ext holds the middles of its four sides, for
        // example (375, 400) between (100, 400) and (650, 400).
        const std::vector<eng::Vec2> board = {{100, 400}, {650, 400}, {650, 950}, {100, 950}};
        const std::vector<eng::Vec2> ext = {{375, 400}, {650, 675}, {375, 950}, {100, 675}};
        // The lists hold one copy of the same piece for each level. The round brackets matter:
        // they ask for a count and a value, and with 0 levels both lists are empty.
        EndLayer::PieceList outlines(static_cast<std::size_t>(levels), board), extremes(static_cast<std::size_t>(levels), ext);
        show(EndLayer::scene(outlines, extremes, mode));
        return running<EndLayer>();
    }
    // The coin label's texts, each time it changes, over the seconds.
    std::vector<std::string> countFor(EndLayer* end, float seconds) {
        // The list starts with the text as it stands before any frame runs, so a count that does
        // not move yields a single entry.
        std::vector<std::string> seen{end->_coinLabel->getString()};
        // The label is looked at after each frame, at 60 frames a second, so 2 seconds are 120
        // looks. Two changes within one frame would be seen as one.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            runFrames(1);
            if (end->_coinLabel->getString() != seen.back()) seen.push_back(end->_coinLabel->getString());
        }
        return seen;
    }
    // Looks at direct children only, in child order. Called on the screen, it leaves out the
    // badge's texts, which need a call of their own.
    static std::vector<std::string> labelsOf(eng::Node* node) {
        std::vector<std::string> out;
        for (eng::Node* child : node->getChildren())
            if (auto* l = dynamic_cast<eng::Label*>(child)) out.push_back(l->getString());
        return out;
    }
};

TEST_F(EndScreenTest, TheCreditIsStoredAtOnceAndCountedUpInStepsOfFive) {
    struct Case {
        int levels, coins;
        std::vector<std::string> shown;
    };
    // A level earns 10 coins, so it takes two steps of five. 2 levels from 3 coins make 3 + 20 =
    // 23 in four steps, which shows that the count runs from the old balance and not from a
    // multiple of five. 0 levels leave nothing to count.
    const Case cases[] = {
        {1, 0, {"0", "5", "10"}},
        {1, 5, {"5", "10", "15"}},
        {2, 3, {"3", "8", "13", "18", "23"}},
        {0, 40, {"40"}},
    };
    for (const Case& c : cases) {
        EndLayer* end = endGame(c.levels, c.coins);
        ASSERT_NE(end, nullptr);
        // The balance is read before a single frame of counting has run, so leaving the screen
        // early cannot lose coins.
        EXPECT_EQ(GameDateManager::getInstance()->getCoin(), c.coins + 10 * c.levels) << "stored before any counting";
        EXPECT_EQ(GameDateManager::getInstance()->_curScreen, MODE_END);
        EXPECT_EQ(countFor(end, 2.0f), c.shown) << c.levels << " levels from " << c.coins;
        EXPECT_FALSE(end->isScheduled("addCoinSetting")) << "the count stops itself";
    }
}

TEST_F(EndScreenTest, ACreditOverTheLargestBalanceStopsThereInsteadOfTurningIntoADebt) {
    // 2147483640 + 10 is 3 more than an int can hold, so the sum has to be limited before it is
    // stored. Just 7 coins are added, which is not a multiple of five, so the last step has to be
    // cut short to end exactly on the balance.
    EndLayer* end = endGame(1, 2147483640);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), INT_MAX);
    EXPECT_EQ(countFor(end, 2.0f).back(), std::to_string(INT_MAX));
}

TEST_F(EndScreenTest, TheCountStartsAfterSixTenthsOfASecond) {
    EndLayer* end = endGame(3, 0);
    // 0.55 and 0.65 seconds lie on either side of the start. With 30 coins to count, the label has
    // a change to show at once.
    runSeconds(0.55f);
    EXPECT_EQ(end->_coinLabel->getString(), "0");
    runSeconds(0.1f);
    EXPECT_NE(end->_coinLabel->getString(), "0");
}

TEST_F(EndScreenTest, AScreenRebuiltByTheShopNeitherCreditsNorCounts) {
    GameDateManager::getInstance()->_backFromShop = true;
    EndLayer* end = endGame(4, 75);
    ASSERT_NE(end, nullptr);
    // The 40 coins for 4 levels were credited when the screen was first built. A second credit
    // would make 115 and could be repeated with each visit to the shop.
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 75);
    EXPECT_EQ(countFor(end, 2.0f), std::vector<std::string>{"75"});
    ASSERT_NE(end->_badge, nullptr);
    EXPECT_EQ(labelsOf(end->_badge), (std::vector<std::string>{"+", "40"})) << "the badge still shows the earnings";
}

TEST_F(EndScreenTest, TheBadgeFadesInThenSettlesSmallerAndTilted) {
    EndLayer* end = endGame(2, 0);
    ASSERT_NE(end->_badge, nullptr);
    EXPECT_EQ(end->_badge->getOpacity(), 0);
    EXPECT_EQ(end->_badge->getLocalZOrder(), 11);
    runSeconds(0.5f);
    EXPECT_EQ(end->_badge->getOpacity(), 255);
    // 1.1 seconds have passed by now, enough for both the fade and the settling that follows it.
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(end->_badge->getScale(), 0.69f);
    EXPECT_FLOAT_EQ(end->_badge->getRotation(), 20);
    EXPECT_EQ(labelsOf(end->_badge), (std::vector<std::string>{"+", "20"}));
}

TEST_F(EndScreenTest, TheBadgeStaysOnScreenWhateverItsShape) {
    // 4:3, 16:10, 16:9 and a tall phone: the visible origin moves up or right.
    const std::pair<float, float> frames[] = {{541, 720}, {450, 720}, {405, 720}, {332, 720}};
    for (const auto& [w, h] : frames) {
        useScreen(w, h);
        EndLayer* end = endGame(2, 0);
        // The box is measured once the badge has settled, since its width depends on the final
        // scale and tilt.
        runSeconds(1.1f);
        const eng::Size W = director()->getVisibleSize();
        const eng::Vec2 O = director()->getVisibleOrigin();
        // The badge's position is relative to the end screen, so it is converted before being
        // compared with figures that include the visible origin.
        const eng::Vec2 centre = end->convertToWorldSpace(end->_badge->getPosition());
        EXPECT_NEAR(centre.x, O.x + W.width * 0.785f, 0.01) << h / w;
        EXPECT_NEAR(centre.y, O.y + W.height * 0.46f, 0.01) << h / w;
        const eng::Rect box = end->_badge->getBoundingBox();
        // The box is in the end screen's space, so O.x is added on both sides. The right edge is
        // the one at risk, with the centre at 78.5 % of the width.
        EXPECT_LE(O.x + box.getMaxX(), O.x + W.width) << "the badge is whole on screen at " << h / w;
    }
}

TEST_F(EndScreenTest, TheInterstitialComesOneSecondInOnlyWhenDue) {
    for (bool due : {true, false}) {
        GameDateManager::getInstance()->_interstitialDue = due;
        endGame(1, 0);
        // Takes the calls made while the screen came up, the banner among them, so that the empty
        // list at 0.95 seconds means that nothing was asked for since.
        auto calls = host->take();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "showAdMobBanner(true)"), calls.end());
        runSeconds(0.95f);
        EXPECT_TRUE(host->take().empty());
        runSeconds(0.1f);
        EXPECT_EQ(host->take(), due ? std::vector<std::string>{"showAdmobInterstitial()"} : std::vector<std::string>{});
        // The end screen reads the flag without clearing it, whether or not an interstitial was
        // shown.
        EXPECT_EQ(GameDateManager::getInstance()->_interstitialDue, due) << "the next game clears it";
    }
}

TEST_F(EndScreenTest, TheScreenNamesTheModeAndShowsItsBestAndItsSlices) {
    GameDateManager::getInstance()->setTrioLevel(17);
    useLanguage(0);
    EndLayer* end = endGame(5, 0, MODE_TRIO);
    const auto texts = labelsOf(end);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "三球模式"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "最高分"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "17"), texts.end());
    ASSERT_NE(end->_slices, nullptr);
    // One slice layer is made for each outline handed to the screen.
    EXPECT_EQ(end->_slices->_sliceLayers.size(), 5u);
    // The slices rise into place.
    EXPECT_LT(end->_slices->getPositionY(), 0);
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(end->_slices->getPositionY(), 0);
}

TEST_F(EndScreenTest, TheBarShowsThisModesLeaderboard) {
    EndLayer* end = endGame(1, 0, MODE_JUST_THREE);
    MenuLayer* bar = find<MenuLayer>(end);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_mode, MODE_JUST_THREE);
    host->take();
    tapNode(bar->_centerItem);
    // The bar passes on the number of the mode it was given. On the main menu, where it has no
    // mode, the same button sends -1.
    EXPECT_EQ(host->take(), std::vector<std::string>{"showLeaderboard(2)"});
}

TEST_F(EndScreenTest, ReplayStartsTheSameModeAndModesOrBackReturnToTheMainMenu) {
    endGame(1, 0);
    clearSounds();
    running<EndLayer>()->playGame();
    EXPECT_EQ(buttonSounds(), 1);
    // The screen left behind is recorded at the press, before the next one is showing.
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_END);
    settle();
    EXPECT_EQ(screenName(), "ClassicGame");

    endGame(1, 0);
    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_END);
    settle();
    EXPECT_EQ(screenName(), "MainGameScene");

    // Two presses in one frame leave once.
    endGame(1, 0);
    clearSounds();
    running<EndLayer>()->modesCall();
    running<EndLayer>()->playGame();
    EXPECT_EQ(buttonSounds(), 1);
    settle();
    // The main menu wins because modesCall came first. playGame finds a change under way and adds
    // neither a click nor a game.
    EXPECT_EQ(screenName(), "MainGameScene");
}

} // namespace
