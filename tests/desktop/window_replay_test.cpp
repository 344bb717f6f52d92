// A game played in the window is the game its replay gives headless. The window runs in this
// process on SDL's display-less video driver, played by a synthetic player through its own
// event path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/WindowLoop.h"
#include "engine/resources/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SyntheticPlayer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::SyntheticPlayer;

class WindowReplay : public ProgramRun {
protected:
    WindowReplay() : ProgramRun("window") {}

    void SetUp() override {
        ProgramRun::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // A player who has played before: coins and a best level in their own store.
    void givePlayerAStore() {
        eng::KeyValueStore::open(path("data"));
        eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
        kv.setBoolForKey("isExist", true);
        kv.setBoolForKey("firstGame", false);
        kv.setIntegerForKey("coin", 500);
        kv.setIntegerForKey("classic_level", 7);
        kv.setStringForKey("skindata", "1A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A");
        kv.setStringForKey("slicerdata", "1A0A0A0A0A0A0A0A0A0A0A0A0A0A0A");
        kv.flush();
        eng::KeyValueStore::setInstance(nullptr);
    }

    int playInWindow(SyntheticPlayer& player) {
        const auto parsed = slicefield::parseCommandLine({"--quiet", "--data-dir", path("data"), "--start", "menu",
                                                          "--record", path("game.txt"), "--dump", path("window.json")});
        EXPECT_EQ(parsed.error, "");
        return slicefield::runWindow(parsed.options, &player);
    }

    // The replay run headless on a data folder of its own.
    std::string replayHeadless(const std::string& replay, const std::string& dumpName) {
        EXPECT_EQ(runProgram("--data-dir " + path("elsewhere") + " --script " + replay + " --dump " + path(dumpName)), 0)
            << readText("stderr.txt");
        return readText(dumpName);
    }
};

// The main menu's shop button; in the shop, the free-coins video button.
constexpr float kShop[] = {195, 216.3f};
constexpr float kVideo[] = {165, 50.7f};

TEST_F(WindowReplay, AGamePlayedInTheWindowReplaysHeadlessToTheSameDump) {
    givePlayerAStore();
    SyntheticPlayer player;
    player.click(60, kShop[0], kShop[1]);
    player.click(120, kVideo[0], kVideo[1]);  // the desktop host's video pays 50 coins two seconds later
    player.keyUp(300, SDLK_ESCAPE);           // the back key: from the shop to the main menu
    player.mouse(380, SDL_MOUSEBUTTONDOWN, 375, 700);  // a drag across the mode cards
    player.mouse(384, SDL_MOUSEMOTION, 330, 702);
    player.mouse(388, SDL_MOUSEMOTION, 250, 705);
    player.mouse(392, SDL_MOUSEBUTTONUP, 250, 705);
    player.keyUp(420, SDLK_F12);  // a bug report
    player.close(480);
    ASSERT_EQ(playInWindow(player), 0);

    const std::string game = readText("game.txt");
    EXPECT_EQ(game.rfind("# slicefield replay 1\n# seed ", 0), 0u) << game;
    for (const char* line : {"# size 405x720\n", "# start menu\n", "# store {\"coin\":500}\n", "# store {\"classic_level\":7}\n",
                             " host reward 50\n", "300 key back\n", "384 touch-move ", "392 touch-up ", "480 quit\n"})
        EXPECT_NE(game.find(line), std::string::npos) << line << " in\n" << game;

    const std::string window = readText("window.json");
    const nlohmann::json state = nlohmann::json::parse(window);
    EXPECT_EQ(state["scene"], "MainGameScene");
    EXPECT_EQ(state["store"]["coin"], 550) << "the host's answer reached the game";
    EXPECT_EQ(replayHeadless(path("game.txt"), "headless.json"), window);

    // The player's store went on to 550 coins; the replay started from the 500 it recorded,
    // and the player's store is left as it is.
    const auto storeFile = fs::path(path("data")) / eng::KeyValueStore::FILE_NAME;
    const auto before = fs::last_write_time(storeFile);
    EXPECT_EQ(runProgram("--script " + path("game.txt") + " --dump " + path("again.json")), 0);
    EXPECT_EQ(readText("again.json"), window);
    EXPECT_EQ(fs::last_write_time(storeFile), before);

    // F12 saved the replay so far, the picture and the dump of one frame; the replay ends there.
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(path("data")))
        if (entry.path().filename().string().rfind("bug-", 0) == 0) reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u);
    const fs::path report = reports[0];
    EXPECT_EQ(readFile((report / "screenshot.png").string()).substr(1, 3), "PNG");
    const std::string reportDump = readFile((report / "dump.json").string());
    EXPECT_EQ(nlohmann::json::parse(reportDump)["frame"], 421);
    EXPECT_EQ(replayHeadless((report / "replay.txt").string(), "report.json"), reportDump);
}

TEST_F(WindowReplay, ABadReplayIsRefusedAndNothingRuns) {
    std::ofstream(path("bad.txt")) << "# slicefield replay 1\n# store begin 1\n# store end\n10 tap 1 2\n";
    // A pipe with no writer is refused at once, not waited on.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    for (const std::string& file : {path("bad.txt"), path("pipe")}) {
        const auto parsed = slicefield::parseCommandLine({"--quiet", "--replay", file, "--dump", path("w.json")});
        ASSERT_EQ(parsed.error, "");
        SyntheticPlayer nobody;
        EXPECT_EQ(slicefield::runWindow(parsed.options, &nobody), 2) << file;
        EXPECT_FALSE(fs::exists(path("w.json"))) << file;
    }
}

// A script's screenshot line, played in the window, saves the window's own pixels of its frame,
// the whole picture the same script's screenshot gives headless (the topmost sprites too, the
// last batch drawn), even when that frame is not the last of a displayed frame and the next
// line quits.
TEST_F(WindowReplay, AScreenshotLineInTheWindowSavesTheWholePictureOfItsFrame) {
    const std::string lines = "40 tap 375 667\n90 screenshot ";
    std::ofstream(path("window.txt")) << lines << path("window.png") << "\n91 quit\n";
    const auto parsed = slicefield::parseCommandLine({"--quiet", "--data-dir", path("data"), "--start", "menu", "--replay",
                                                      path("window.txt")});
    ASSERT_EQ(parsed.error, "");
    SyntheticPlayer watcher;  // four steps a displayed frame: only step 91 would draw
    ASSERT_EQ(slicefield::runWindow(parsed.options, &watcher), 0);
    std::ofstream(path("headless.txt")) << lines << path("headless.png") << "\n91 quit\n";
    ASSERT_EQ(runProgram("--size 405x720 --data-dir " + path("elsewhere") + " --start menu --script " + path("headless.txt")), 0)
        << readText("stderr.txt");

    eng::Image window, headless;
    ASSERT_TRUE(window.initWithFile(path("window.png"))) << "no picture of frame 90";
    ASSERT_TRUE(headless.initWithFile(path("headless.png")));
    ASSERT_EQ(window.width(), headless.width());
    ASSERT_EQ(window.height(), headless.height());
    long difference = 0, spread = 0;
    const auto& a = window.data();
    const auto& b = headless.data();
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            difference += std::abs(a[i + c] - b[i + c]);
            spread += std::abs(a[i + c] - a[c]);
        }
    }
    const double pixels = static_cast<double>(a.size() / 4);
    EXPECT_LT(difference / pixels, 1.0) << "the window's picture is not the frame's";
    EXPECT_GT(spread / pixels, 20.0) << "the window's picture is one colour";
}

// The README's sample replay, watched in a real X window (under Xvfb), ends where it ends
// headless.
TEST_F(WindowReplay, TheReadmeSampleInARealWindowEndsInTheHeadlessState) {
    const std::string sample = std::string(SLICEFIELD_SOURCE_DIR) + "/docs/sample-replay.txt";
    const std::string readme = readFile(std::string(SLICEFIELD_SOURCE_DIR) + "/README.md");
    ASSERT_FALSE(readFile(sample).empty());
    EXPECT_NE(readme.find(readFile(sample)), std::string::npos) << "the README shows the sample as it is";
    const std::string display = testing_support::PrivateDisplay::instance().name();
    if (display.empty()) GTEST_SKIP() << "no X server (Xvfb) to open a window on";

    // A cross build's slicefield runs through the emulator (SLICEFIELD_EMULATOR is empty natively).
    const std::string window = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + display + " timeout 120 " +
                               std::string(SLICEFIELD_EMULATOR) + " " + SLICEFIELD_BINARY_DIR +
                               "/slicefield --quiet --data-dir " + path("data") +
                               " --replay " + sample + " --speed 4 --dump " + path("window.json") + " >/dev/null 2>" +
                               path("window-stderr.txt");
    ASSERT_EQ(std::system(window.c_str()), 0) << readText("window-stderr.txt");
    const std::string watched = readText("window.json");
    EXPECT_EQ(nlohmann::json::parse(watched)["level"], 2) << "the sample clears its first level";
    EXPECT_EQ(replayHeadless(sample, "headless.json"), watched);
    EXPECT_FALSE(fs::exists(path("data"))) << "watching a replay never touches the player's store";
    testing_support::PrivateDisplay::instance().stop();
}

} // namespace
