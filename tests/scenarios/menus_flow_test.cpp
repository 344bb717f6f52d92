// The game's whole flow through its menus, as a player goes through it: the real program run
// headless with scripts (first launch into help and the first game, later launches into the
// main menu, the carousel, pause and its buttons, the back keys and quitting), and a Classic
// game lost in-process through the extra-life offer to the end screen and its credit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/nodes/Label.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"
#include "game/ui/EndLayer.h"
#include "game/ui/ExtraLifeLayer.h"
#include "game/ui/MoreLayers.h"
#include "tests/support/MenusFixture.h"
#include "tests/support/ProgramRun.h"

namespace {

using nlohmann::json;
using testing_support::ProgramRun;

// Checks the game in two ways. The scripted tests hand the program lines that each name a frame
// and an action, let it run to its end, then read back the JSON state it dumped at chosen frames.
// Runs within one test share a data directory, so what the first run saved decides where the
// second begins. The in-process tests step the scenes themselves, set the level and coins in the
// shared GameDateManager, and play the host's part by answering the video request. In both, frames
// are left between an action and its check so that a screen change can finish.
class MenusFlow : public ProgramRun {
protected:
    MenusFlow() : ProgramRun("menus") {}

    // Runs the program on the test's own data directory with the script; answers its status.
    int run(const std::string& script, const std::string& args) { return runScript(script, args); }
};

// The default window is 405 × 720: the visible area is 750 × 1333.3 points from (0, 0.33).
constexpr float kOriginY = 1334.0f / 2 - 1333.3333f / 2;
// Gives the "x y" of a tap on the pause overlay's row of buttons, share being the fraction of the
// 750-point width. For example 0.14 gives x = 105 and y = 0.33 + 293.33, about 293.67. The tests
// use 0.14 to resume, 0.38 to restart and 0.62 to go to the main menu.
std::string pauseButton(float share) {
    std::ostringstream s;
    s << 750 * share << " " << kOriginY + 1333.3333f * 0.22f;
    return s.str();
}

TEST_F(MenusFlow, TheFirstLaunchShowsHelpThenTheFirstGameAndLaterLaunchesTheMainMenu) {
    // No --start is passed, so the program picks its own first screen. The tap at frame 120 is
    // what leaves help, hence one dump before it and one after.
    ASSERT_EQ(run(dumpAt(90, "help.json") + "120 tap 375 667\n" + dumpAt(200, "game.json") + "210 quit\n", ""), 0);
    EXPECT_EQ(dump("help.json")["scene"], "HelpLayer");
    const json game = dump("game.json");
    EXPECT_EQ(game["scene"], "ClassicGame");
    EXPECT_EQ(game["screen"]["current"], 0);
    EXPECT_EQ(game["screen"]["last"], 7);
    EXPECT_EQ(game["store"]["firstGame"], false) << "the first game has started its tutorial";

    // This run must stay second and in the same test: it reaches the menu because the run above
    // left firstGame false in the data directory.
    ASSERT_EQ(run(dumpAt(100, "menu.json") + "110 quit\n", ""), 0);
    const json menu = dump("menu.json");
    EXPECT_EQ(menu["scene"], "MainGameScene");
    EXPECT_EQ(menu["screen"]["current"], 4);
    EXPECT_EQ(menu["carousel"]["page"], 0);
    EXPECT_EQ(menu["overlays"], json::array());
}

TEST_F(MenusFlow, TheCarouselFollowsADragAndSettlesOnTheNextPage) {
    // The finger goes 200 points left, from 375 to 175, in two moves. The dump waits 34 frames
    // after the release so the page is read once settled; a step to the next card counts down,
    // from 0 to -1.
    ASSERT_EQ(run("100 touch-down 375 644\n102 touch-move 300 644\n104 touch-move 175 644\n106 touch-up 175 644\n" +
                      dumpAt(140, "page.json") + "141 quit\n",
                  "--start menu"),
              0);
    EXPECT_EQ(dump("page.json")["carousel"]["page"], -1);
}

TEST_F(MenusFlow, PauseResumesAndLeavesForTheMainMenu) {
    // The back key is pressed twice because the first pause is ended by the resume button; the
    // second pause is needed to reach the main menu button.
    ASSERT_EQ(run("100 key back\n" + dumpAt(110, "paused.json") + "120 tap " + pauseButton(0.14f) + "\n" +
                      dumpAt(130, "resumed.json") + "140 key back\n150 tap " + pauseButton(0.62f) + "\n" +
                      dumpAt(200, "menu.json") + "201 quit\n",
                  "--start classic"),
              0);
    const json paused = dump("paused.json");
    EXPECT_EQ(paused["overlays"], json::array({"PausedLayer"}));
    EXPECT_EQ(paused["paused"], true);
    const json resumed = dump("resumed.json");
    EXPECT_EQ(resumed["overlays"], json::array());
    EXPECT_EQ(resumed["paused"], false);
    const json menu = dump("menu.json");
    EXPECT_EQ(menu["scene"], "MainGameScene");
    EXPECT_EQ(menu["paused"], false);
    // Screen 0 is the Classic game, the same number the first launch reports as its current
    // screen.
    EXPECT_EQ(menu["screen"]["last"], 0);
}

TEST_F(MenusFlow, RestartFromPauseStartsAFreshGame) {
    ASSERT_EQ(run("100 key back\n110 tap " + pauseButton(0.38f) + "\n" + dumpAt(160, "again.json") + "161 quit\n",
                  "--start classic"),
              0);
    const json again = dump("again.json");
    EXPECT_EQ(again["scene"], "ClassicGame");
    EXPECT_EQ(again["overlays"], json::array());
    EXPECT_EQ(again["paused"], false);
    EXPECT_EQ(again["level"], 1);
}

TEST_F(MenusFlow, TheBackKeyAsksToQuitNoReturnsAndYesEndsTheProgram) {
    // A quarter of the width, and 11% of the visible height above its bottom: 0.33 + 146.67, about
    // 147.
    const std::string yes = "187.5 " + std::to_string(kOriginY + 1333.3333f * 0.11f);
    // The script has no quit line, so only the tap on yes can end the run before the 1000-frame
    // limit. The back key at 150 is pressed on the quit screen and acts as no; the one at 200
    // opens that screen again.
    ASSERT_EQ(run("100 key back\n" + dumpAt(140, "quit.json") + "150 key back\n" + dumpAt(190, "back.json") +
                      "200 key back\n240 tap " + yes + "\n",
                  "--start menu --frames 1000 --dump " + path("end.json")),
              0);
    const json quit = dump("quit.json");
    EXPECT_EQ(quit["scene"], "QuitScene");
    EXPECT_EQ(quit["screen"]["current"], 8);
    const json back = dump("back.json");
    EXPECT_EQ(back["scene"], "MainGameScene");
    EXPECT_EQ(back["screen"]["last"], 8);
    const json end = dump("end.json");
    EXPECT_EQ(end["scene"], "QuitScene");
    EXPECT_LE(end["frame"].get<int>(), 242) << "the program ended at the yes, not after its 1000 frames";
}

// ---- a Classic game lost, in-process ------------------------------------------------------------

class LostGameFlow : public testing_support::MenusFixture {
protected:
    // firstGame must be cleared before the scene is created, otherwise the game would begin with
    // its tutorial. The second of play takes the game past its start.
    ClassicGame* startClassic() {
        GameDateManager::getInstance()->firstGame(false);
        show(ClassicGame::CreateScene());
        ClassicGame* game = running<ClassicGame>();
        runSeconds(1);
        return game;
    }
    // The game is lost on `level`: the offer shows.
    ExtraLifeLayer* lose(ClassicGame* game, int level) {
        // Writing the level directly spares the test from playing up to it. It has to be set
        // before gameOver, as the level decides whether a life is offered. With no offer shown the
        // result is null, which callers check.
        GameDateManager::getInstance()->_level = level;
        game->gameOver();
        runFrames(1);
        return dynamic_cast<ExtraLifeLayer*>(game->getChildByTag(ExtraLifeLayer::kTag));
    }
};

TEST_F(LostGameFlow, DecliningTheOfferLeadsToTheEndScreenWithTheCredit) {
    GameDateManager::getInstance()->setCoin(20);
    ClassicGame* game = startClassic();
    ExtraLifeLayer* offer = lose(game, 3);
    ASSERT_NE(offer, nullptr) << "a game lost from level 2 on is offered a life";
    tapNode(offer->_closeItem);
    settle();
    EXPECT_EQ(screenName(), "EndLayer");
    EndLayer* end = running<EndLayer>();
    // Losing on level 3 credits 30 coins to the 20 set at the start.
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 50);
    EXPECT_EQ(GameDateManager::getInstance()->getClassicLevel(), 3);
    runSeconds(1.5f);
    EXPECT_EQ(end->_coinLabel->getString(), "50");
    EXPECT_FALSE(end->_slices->_sliceLayers.empty());

    // Leaving the end screen for a new game is where a repeated credit would show, so the balance
    // is read again afterwards.
    end->playGame();
    settle();
    EXPECT_EQ(screenName(), "ClassicGame");
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 50) << "no second credit";
}

TEST_F(LostGameFlow, AVideoWithNoAnswerEndsTheGameAfterThirtySeconds) {
    ClassicGame* game = startClassic();
    ExtraLifeLayer* offer = lose(game, 2);
    ASSERT_NE(offer, nullptr);
    // Throws away the calls recorded so far, so that the next take() holds just what the tap
    // caused.
    host->take();
    tapNode(offer->_videoItem);
    EXPECT_EQ(host->take(), std::vector<std::string>{"showRewardedVideo(true)"});
    // 29 seconds stay just under the thirty-second limit; the 3 that follow carry the wait past
    // it.
    runSeconds(29);
    EXPECT_EQ(screenName(), "ClassicGame") << "the game waits for the host";
    runSeconds(3);
    settle();
    EXPECT_EQ(screenName(), "EndLayer");
    EXPECT_EQ(GameDateManager::getInstance()->getCoin(), 20);
}

TEST_F(LostGameFlow, AWatchedVideoGoesOnWithTheGame) {
    ClassicGame* game = startClassic();
    ExtraLifeLayer* offer = lose(game, 2);
    ASSERT_NE(offer, nullptr);
    tapNode(offer->_videoItem);
    runSeconds(2);
    // Stands in for the host's answer that the video was watched, two seconds into the wait.
    GameDateManager::getInstance()->showVideo_coin(1);
    runSeconds(1);
    EXPECT_FALSE(game->isGameEnding());
    // Longer than the thirty-second limit, so a timeout still running after the answer would end
    // the game here and fail the test.
    runSeconds(35);
    EXPECT_EQ(screenName(), "ClassicGame");
    // The offer was this game's one: the next loss ends it.
    EXPECT_EQ(lose(game, 2), nullptr);
}

TEST_F(LostGameFlow, APauseWhileTheGameWaitsForTheVideoKeepsTheBallStillAndItsSpeed) {
    ClassicGame* game = startClassic();
    Ball* ball = game->_balls.front();
    // Kept as a copy, because the body's own velocity becomes zero during the wait.
    const eng::Vec2 speed = ball->getPhysicsBody()->getVelocity();
    // With a zero starting speed the last check would pass even if the ball were never set moving
    // again.
    ASSERT_NE(speed, eng::Vec2::ZERO);
    ExtraLifeLayer* offer = lose(game, 2);
    ASSERT_NE(offer, nullptr);
    offer->videoGetLife();
    runFrames(2);
    keyReleased(6);  // pause
    runFrames(2);
    // Makes sure the first key release really paused; otherwise the second would pause instead of
    // resuming, and the ball would be still for the wrong reason.
    EXPECT_EQ(game->getChildByTag(1225) != nullptr, true);
    keyReleased(6);  // resume: the game is still waiting, the ball stays
    runFrames(2);
    // Resuming ends the pause but not the wait for the video, so the ball's speed must not come
    // back yet.
    EXPECT_EQ(ball->getPhysicsBody()->getVelocity(), eng::Vec2::ZERO);
    GameDateManager::getInstance()->showVideo_coin(1);
    runFrames(2);
    EXPECT_EQ(ball->getPhysicsBody()->getVelocity(), speed) << "the life goes on at the speed the ball had";
}

} // namespace
