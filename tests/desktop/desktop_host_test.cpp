// The desktop stand-in for the phone's host activity: videos that answer after they "play",
// answers injected by headless scripts, leaderboard scores kept on disk, ad placeholders only
// when asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopHost.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/core/Director.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/data/RewardedVideoListener.h"

namespace {

using slicefield::DesktopHost;
using slicefield::DesktopHostOptions;

// Drives DesktopHost through NativeBridge and checks what reaches the screens, the overlay and the
// data directory. A video test builds a host with makeHost, registers a TestScreen with open, asks
// for a video and steps time with frame; the answer arrives as a recorded callback. Leaderboard
// tests build a second host over the same folder to see what was kept on disk. The key-value
// store, GameDateManager, Director and the bridge's host are process-wide, so the fixture sets
// them up afresh for each test.
struct TestScreen : RewardedVideoListener {
    // Callbacks in order of arrival, with the argument in the text, so one comparison checks which
    // call came, how often and with what amount.
    std::vector<std::string> got;
    void extraLife_Resume() override { got.push_back("extraLife_Resume"); }
    void endCall() override { got.push_back("endCall"); }
    void showVideo_call(int n) override { got.push_back("showVideo_call " + std::to_string(n)); }
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory store goes in before the manager is recreated, so that the new manager starts
        // on it and not on a store left by another test.
        eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
        GameDateManager::DestorySelf();
        GameDateManager::getInstance()->initDate();
        eng::Director::getInstance()->reset();
        // The process id keeps test runs in parallel processes apart. Tests within one process
        // share the path, so the folder is removed both before and after each.
        _dir = (std::filesystem::temp_directory_path() / ("slicefield-host-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(_dir);
    }
    void TearDown() override {
        // Hosts are locals of the test body and are gone by now, so the bridge must drop its
        // pointer before anything calls through it.
        NativeBridge::setHostActivity(nullptr);
        GameDateManager::DestorySelf();
        eng::KeyValueStore::setInstance(nullptr);
        std::filesystem::remove_all(_dir);
    }
    // Overrides any dataDir in the options, so no test writes outside its temporary folder. The
    // caller owns the host, while the bridge holds a plain pointer to the one made last.
    std::unique_ptr<DesktopHost> makeHost(DesktopHostOptions options) {
        options.dataDir = _dir;
        auto host = std::make_unique<DesktopHost>(options);
        NativeBridge::setHostActivity(host.get());
        return host;
    }
    void open(TestScreen& screen, GAME_MODE code) {
        // The current screen and the listener are set under the same code, so the answer finds
        // this screen. The screen is passed by address and must outlive the frames that follow.
        GameDateManager::getInstance()->_curScreen = code;
        GameDateManager::getInstance()->setRewardedVideoListener(code, &screen);
    }
    // One frame of the loop: queued host answers first, then the host's clock.
    void frame(DesktopHost& host, float dt) {
        // With this order, an answer the host queues in update() reaches the listener in the next
        // frame, whereas one injected between frames arrives in the very next call.
        eng::Director::getInstance()->mainLoop(dt);
        host.update(dt);
    }
    std::string _dir;
};

TEST_F(DesktopHostTest, AVideoPlaysForAWhileThenReportsItsReward) {
    auto host = makeHost({});
    TestScreen shop, classic;
    open(shop, MODE_SHOP);
    NativeBridge::showRewardedVideo(false);
    // The two steps bracket the video's length: it still plays at 1.9 s and is over at 2.1 s.
    frame(*host, 1.9f);
    EXPECT_TRUE(host->overlay().videoPlaying);
    EXPECT_TRUE(shop.got.empty());
    frame(*host, 0.2f);
    // Adds no time; it gives the main loop a turn to deliver the answer queued by the frame
    // before.
    frame(*host, 0.0f);
    EXPECT_FALSE(host->overlay().videoPlaying);
    EXPECT_EQ(shop.got, std::vector<std::string>{"showVideo_call 50"});

    open(classic, MODE_CLASSIC);
    NativeBridge::showRewardedVideo(true);
    // 200 frames are about 3.3 s, well past the end of the video, so a reward reported twice would
    // show up as a second entry.
    for (int i = 0; i < 200; ++i) frame(*host, 1.0f / 60);
    EXPECT_EQ(classic.got, std::vector<std::string>{"extraLife_Resume"});
}

TEST_F(DesktopHostTest, VideoFailReportsTheVideoNotCompleted) {
    DesktopHostOptions options;
    options.videoFails = true;
    auto host = makeHost(options);
    TestScreen trio;
    open(trio, MODE_TRIO);
    // The same request as the classic screen's above, which ended in extraLife_Resume; here the
    // one difference is videoFails, and the answer is endCall.
    NativeBridge::showRewardedVideo(true);
    for (int i = 0; i < 200; ++i) frame(*host, 1.0f / 60);
    EXPECT_EQ(trio.got, std::vector<std::string>{"endCall"});
}

TEST_F(DesktopHostTest, HeadlessVideosWaitForTheScriptsAnswer) {
    DesktopHostOptions options;
    options.headless = true;
    auto host = makeHost(options);
    TestScreen shop;
    open(shop, MODE_SHOP);
    NativeBridge::showRewardedVideo(false);
    // Ten seconds, several times the length of a played video, to show that the clock alone gives
    // no answer when headless.
    for (int i = 0; i < 600; ++i) frame(*host, 1.0f / 60);
    EXPECT_TRUE(shop.got.empty());
    EXPECT_FALSE(host->overlay().videoPlaying) << "nothing is drawn headless";

    // 30 differs from the 50 a played video pays, so the amount must come from the script.
    host->injectReward(30);
    frame(*host, 1.0f / 60);
    EXPECT_EQ(shop.got, std::vector<std::string>{"showVideo_call 30"});

    host->injectVideoFailed();  // nothing pending any more: ignored
    // Gives a wrongly queued answer the chance to arrive before the count is checked.
    frame(*host, 1.0f / 60);
    EXPECT_EQ(shop.got.size(), 1u);
}

TEST_F(DesktopHostTest, LeaderboardKeepsEachModesBestInTheDataDirectory) {
    {
        // The inner scope destroys this host before the next one is made, so the scores below can
        // come only from the data directory.
        auto host = makeHost({});
        host->submitScore(MODE_CLASSIC, 5);
        // A lower score after a higher one must leave the 5 in place.
        host->submitScore(MODE_CLASSIC, 3);
        host->submitScore(MODE_JUST_THREE, 7);
        host->submitScore(MODE_END, 9);  // no such leaderboard
    }
    auto host = makeHost({});
    EXPECT_EQ(host->scores(), (std::map<int, int>{{MODE_CLASSIC, 5}, {MODE_JUST_THREE, 7}}));

    // The strip names the modes as their cards do, in the stored language.
    GameDateManager::getInstance()->setCurLanguage(1);
    host->showLeaderboard(MODE_JUST_THREE);
    EXPECT_EQ(host->overlay().leaderboardLines, std::vector<std::string>{"JUST 3: level 7"});
    // -1 asks for all four modes, and those without a score get a line too. Each call replaces the
    // lines of the one before.
    host->showLeaderboard(-1);
    EXPECT_EQ(host->overlay().leaderboardLines,
              (std::vector<std::string>{"CLASSIC: level 5", "10 SEC: no score yet", "JUST 3: level 7",
                                        "TRIO: no score yet"}));
    GameDateManager::getInstance()->setCurLanguage(0);
    host->showLeaderboard(MODE_CLASSIC);
    EXPECT_EQ(host->overlay().leaderboardLines, std::vector<std::string>{"经典模式: 第 5 关"});
    // The strip times out on the host's own clock, so no main loop turn is needed.
    host->update(3.1f);
    EXPECT_TRUE(host->overlay().leaderboardLines.empty());
}

TEST_F(DesktopHostTest, AnUnreadableLeaderboardFileIsMovedAsideAndScoringGoesOn) {
    std::filesystem::create_directories(_dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // host is built.
    std::ofstream(std::filesystem::path(_dir) / "leaderboard.json") << "{ not json";
    auto host = makeHost({});
    EXPECT_TRUE(host->scores().empty());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(_dir) / "leaderboard.json.corrupt"));
    host->submitScore(MODE_TRIO, 4);
    // The first host is still alive here, so the score must have been written by submitScore
    // itself and not on destruction.
    auto again = makeHost({});
    EXPECT_EQ(again->scores(), (std::map<int, int>{{MODE_TRIO, 4}}));
}

// A leaderboard file that cannot be read at all (a folder, a loop of links) is reported and
// set aside like one that does not parse; scoring goes on and is kept again.
TEST_F(DesktopHostTest, ALeaderboardFileThatCannotBeReadIsSetAsideAndScoringGoesOn) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(_dir) / "leaderboard.json";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"a loop of links", [](const fs::path& f) { fs::create_symlink(f, f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so each case clears what the last one left,
        // including its .corrupt entry.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.make(file);
        std::unique_ptr<DesktopHost> host;
        ASSERT_NO_THROW(host = makeHost({}));
        EXPECT_TRUE(host->scores().empty());
        // symlink_status looks at the entry itself. The link that was set aside still points to
        // the old path, so following it would not tell whether the .corrupt entry exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".corrupt")));
        host->submitScore(MODE_CLASSIC, 6);
        EXPECT_EQ(makeHost({})->scores(), (std::map<int, int>{{MODE_CLASSIC, 6}}));
    }
}

TEST(DataFolder, AFolderThatCannotBeUsedIsSaidOnceAndGivesNoFolder) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("slicefield-datafolder-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::ofstream(base / "file") << "x";
    fs::create_directory_symlink(base / "loop", base / "loop");
    std::vector<std::string> warnings;
    // The sink refers to the local vector, so it is taken out again before the test ends. Other
    // log lines are let through uncounted.
    eng::setLogSink([&](const std::string& line) {
        if (line.rfind("warning:", 0) == 0) warnings.push_back(line);
    });
    // A link to itself, a plain file, and a path below a plain file: none can become a directory.
    // The list is cleared for each, so the count of one holds per path.
    for (const fs::path& bad : {base / "loop", base / "file", base / "file" / "data"}) {
        warnings.clear();
        EXPECT_EQ(slicefield::usableDataDir(bad.string()), "") << bad;
        ASSERT_EQ(warnings.size(), 1u) << bad;
        EXPECT_NE(warnings[0].find("progress is not being saved"), std::string::npos) << warnings[0];
    }
    warnings.clear();
    // Two missing levels, so the parent has to be created as well.
    const fs::path fresh = base / "new" / "data";
    EXPECT_EQ(slicefield::usableDataDir(fresh.string()), fresh.string());
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_TRUE(warnings.empty());
    eng::setLogSink(nullptr);
    fs::remove_all(base);
}

TEST_F(DesktopHostTest, AdPlaceholdersShowOnlyWithShowAdsAndNeverHeadless) {
    struct Case {
        bool showAds, headless, visible;
    };
    // A placeholder needs showAds on and headless off; the last case shows that headless wins when
    // both are set.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        DesktopHostOptions options;
        options.showAds = c.showAds;
        options.headless = c.headless;
        auto host = makeHost(options);
        host->showAdMobBanner(true);
        host->showAdMobMRect(true);
        host->showAdMobInterstitial();
        // A copy, so the three checks describe the moment before the banner is hidden and time
        // moves on.
        auto shown = host->overlay();
        EXPECT_EQ(shown.banner, c.visible);
        EXPECT_EQ(shown.mediumRect, c.visible);
        EXPECT_EQ(shown.interstitial, c.visible);
        host->showAdMobBanner(false);
        host->update(2.0f);
        EXPECT_FALSE(host->overlay().banner);
        EXPECT_FALSE(host->overlay().interstitial) << "the interstitial placeholder goes away by itself";
    }
}

} // namespace
