// The game's persistent values: first-launch defaults, what survives a restart, the flush
// after every change, the rate-dialog counts and a store that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/data/DataStoreDump.h"
#include "game/data/GameDateManager.h"
#include "game/data/OwnershipString.h"
#include "tests/support/RecordingHost.h"

namespace {

// One token per item in list order, 1 for owned and 0 for not, each closed by an A. Here are 21
// skins and below 15 slicers, with only the first of each owned.
const std::string kSkinDefault = "1A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A";
const std::string kSlicerDefault = "1A0A0A0A0A0A0A0A0A0A0A0A0A0A0A";

// A memory store that records every write and flush, in order.
class RecordingStore : public eng::MemoryKeyValueStore {
public:
    // Borrowed from the test, because the store itself is handed over to setInstance and the test
    // still needs to read the log.
    std::vector<std::string>* events;
    explicit RecordingStore(std::vector<std::string>* e) : events(e) {}
    // Each write is logged and then passed on to the memory store, so later reads still find the
    // value.
    void setBoolForKey(const std::string& k, bool v) override { events->push_back("set " + k); MemoryKeyValueStore::setBoolForKey(k, v); }
    void setIntegerForKey(const std::string& k, int v) override { events->push_back("set " + k); MemoryKeyValueStore::setIntegerForKey(k, v); }
    void setStringForKey(const std::string& k, const std::string& v) override { events->push_back("set " + k); MemoryKeyValueStore::setStringForKey(k, v); }
    void flush() override { events->push_back("flush"); }
};

// Tests start on an empty memory store; those that need a restart switch to a real one on disk
// through relaunch. The manager and the store are both process-wide singletons, so each test
// replaces them at its start and drops them at its end.
class DataStore : public ::testing::Test {
protected:
    void SetUp() override {
        eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
        // Dropping the manager after the store is swapped makes the next data() call build a new
        // one that knows nothing of an earlier test.
        GameDateManager::DestorySelf();
    }
    void TearDown() override {
        // The manager goes first, then the store it writes to, and the directory last, once the
        // store on it has been released.
        GameDateManager::DestorySelf();
        eng::KeyValueStore::setInstance(nullptr);
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }
    // The manager is looked up on each call because relaunch destroys it; a reference kept across
    // a relaunch would dangle.
    GameDateManager& data() { return *GameDateManager::getInstance(); }
    eng::KeyValueStore& kv() { return eng::KeyValueStore::getInstance(); }

    // A fresh data directory for this test.
    const std::string& dataDir() {
        // The path is worked out once, so each relaunch in a test reaches the same data. Process
        // id and test name keep parallel runs apart, and a leftover of the same name is removed.
        // The directory is only named here, not created.
        if (_dir.empty()) {
            auto info = ::testing::UnitTest::GetInstance()->current_test_info();
            _dir = (std::filesystem::temp_directory_path() / ("slicefield-data-" + std::to_string(::getpid()) + "-" + info->name())).string();
            std::filesystem::remove_all(_dir);
        }
        return _dir;
    }
    // A new process on the same data directory: the store reopened, the data store made anew.
    void relaunch() {
        // The old manager is dropped before the store is opened again, so no value held in its
        // memory can pass for one read from disk. initDate then either writes the defaults or
        // keeps what it finds.
        GameDateManager::DestorySelf();
        eng::KeyValueStore::open(dataDir());
        data().initDate();
    }

    void expectFirstLaunchValues() {
        // The fallback is false, so a missing marker fails the check instead of passing as true.
        EXPECT_TRUE(kv().getBoolForKey("isExist", false));
        EXPECT_EQ(data().getSkinData(), kSkinDefault);
        EXPECT_EQ(data().getSlicerData(), kSlicerDefault);
        EXPECT_EQ(data().getCoin(), 0);
        EXPECT_EQ(data().getSelectedSkin(), 0);
        EXPECT_EQ(data().getSelectedSlicer(), 0);
        EXPECT_FALSE(data().getRate());
        EXPECT_EQ(data().getShowVideo_count(), 0);
        EXPECT_TRUE(data().getFirstGame());
        // This key is not written on a first launch; the true comes from the getter's own default.
        EXPECT_TRUE(data().getButtonSound());
    }

private:
    std::string _dir;
};

TEST_F(DataStore, FirstLaunchWritesTheDefaultsAndLeavesTheRestUnwritten) {
    data().initDate();
    expectFirstLaunchValues();
    // The getters hide whether a value is stored or a fallback, so the stored keys themselves are
    // listed.
    const std::vector<std::string> written = kv().keys();
    for (const char* unwritten : {"buttonsound", "classic_level", "tenSecond_level", "justThree_level", "trio_level", "language"})
        EXPECT_EQ(std::count(written.begin(), written.end(), unwritten), 0) << unwritten;
    EXPECT_EQ(parseOwnershipString(data().getSkinData()).size(), 21u);
    EXPECT_EQ(parseOwnershipString(data().getSlicerData()).size(), 15u);
}

// The marker tells later launches that the defaults are complete. Were it written earlier, a start
// killed in between would leave some defaults missing for good, because the next launch would skip
// them.
TEST_F(DataStore, TheFirstLaunchMarkerIsWrittenAfterEveryDefault) {
    std::vector<std::string> events;
    eng::KeyValueStore::setInstance(std::make_unique<RecordingStore>(&events));
    data().initDate();
    std::vector<std::string> sets;
    // Flushes are filtered out because only the order of the writes matters here; the last check
    // looks at the full log, where a flush has to follow the marker.
    for (const auto& e : events) if (e != "flush") sets.push_back(e);
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.back(), "set isExist");
    EXPECT_EQ(std::count(sets.begin(), sets.end(), "set isExist"), 1);
    EXPECT_EQ(events.back(), "flush");
}

TEST_F(DataStore, AStartCutShortBeforeTheMarkerWritesTheDefaultsAgain) {
    // What a first launch killed half-way through leaves: some defaults, no marker.
    kv().setStringForKey("skindata", kSkinDefault);
    kv().setIntegerForKey("coin", 0);
    // Without isExist the launch counts as the first one, so the defaults are written over the
    // partial set.
    data().initDate();
    expectFirstLaunchValues();
}

TEST_F(DataStore, ASecondLaunchKeepsEveryValueAndResetsOnlyThePerRunState) {
    // This first relaunch replaces the memory store from SetUp with one on disk; without it
    // nothing could survive the second. The values set below differ from their defaults, so a
    // value that was lost or reset would show.
    relaunch();
    data().setCoin(120);
    data().setSelectedSkin(3);
    data().setSelectedSlicer(2);
    // Shorter than the 21 skins on purpose or not, the string has to come back unchanged: a launch
    // does not pad or rebuild stored ownership.
    data().setSkinData("1A0A0A1A");
    data().setSlicerData("1A1A");
    data().setRate(true);
    data().setShowVideo_count(4);
    data().firstGame(false);
    data().setButtonSound(false);
    data().setClassicLevel(7);
    data().setTenSecLevel(5);
    data().setJustThreeLevel(4);
    data().setTrioLevel(3);
    data().setCurLanguage(1);
    // From here on the values are plain members of the manager, not stored keys, so they must be
    // back at their initial state once it is rebuilt.
    data()._curScreen = MODE_SHOP;
    data()._lastScreen = MODE_END;
    data()._level = 6;
    data()._interstitialDue = true;
    data()._backFromShop = true;
    data().save_moreLayerData({{{1, 2}, {3, 4}}}, {{{5, 6}}});

    relaunch();
    EXPECT_EQ(data().getCoin(), 120);
    EXPECT_EQ(data().getSelectedSkin(), 3);
    EXPECT_EQ(data().getSelectedSlicer(), 2);
    EXPECT_EQ(data().getSkinData(), "1A0A0A1A");
    EXPECT_EQ(data().getSlicerData(), "1A1A");
    EXPECT_TRUE(data().getRate());
    EXPECT_EQ(data().getShowVideo_count(), 4);
    EXPECT_FALSE(data().getFirstGame());
    EXPECT_FALSE(data().getButtonSound());
    EXPECT_EQ(data().getClassicLevel(), 7);
    EXPECT_EQ(data().getTenSecLevel(), 5);
    EXPECT_EQ(data().getJustThreeLevel(), 4);
    EXPECT_EQ(data().getTrioLevel(), 3);
    EXPECT_EQ(data().getCurLanguage(), 1);
    EXPECT_EQ(data()._curScreen, MODE_NONE);
    EXPECT_EQ(data()._lastScreen, MODE_NONE);
    EXPECT_EQ(data()._level, 0);
    EXPECT_FALSE(data()._interstitialDue);
    EXPECT_FALSE(data()._backFromShop);
    EXPECT_TRUE(data()._savedOutlineList.empty());
    EXPECT_TRUE(data()._savedExtremesList.empty());
}

// A value only written could be lost if the process were killed before a later flush, so each
// setter has to produce exactly two events: one write of its own key, then one flush.
TEST_F(DataStore, EverySetterFlushesRightAfterWriting) {
    std::vector<std::string> events;
    eng::KeyValueStore::setInstance(std::make_unique<RecordingStore>(&events));
    struct Case {
        const char* key;
        // The manager is passed in, so one table can hold setters with different argument types.
        std::function<void(GameDateManager&)> set;
    };
    const Case cases[] = {
        {"firstGame", [](GameDateManager& d) { d.firstGame(false); }},
        {"classic_level", [](GameDateManager& d) { d.setClassicLevel(2); }},
        {"tenSecond_level", [](GameDateManager& d) { d.setTenSecLevel(2); }},
        {"justThree_level", [](GameDateManager& d) { d.setJustThreeLevel(2); }},
        {"trio_level", [](GameDateManager& d) { d.setTrioLevel(2); }},
        {"coin", [](GameDateManager& d) { d.setCoin(5); }},
        {"skin", [](GameDateManager& d) { d.setSelectedSkin(1); }},
        {"slicer", [](GameDateManager& d) { d.setSelectedSlicer(1); }},
        {"skindata", [](GameDateManager& d) { d.setSkinData("1A1A"); }},
        {"skindata", [](GameDateManager& d) { d.initSkinData(); }},
        {"slicerdata", [](GameDateManager& d) { d.setSlicerData("1A1A"); }},
        {"slicerdata", [](GameDateManager& d) { d.initSlicerData(); }},
        {"rate", [](GameDateManager& d) { d.setRate(true); }},
        {"showvideos", [](GameDateManager& d) { d.setShowVideo_count(3); }},
        {"buttonsound", [](GameDateManager& d) { d.setButtonSound(false); }},
        {"language", [](GameDateManager& d) { d.setCurLanguage(1); }},
    };
    for (const Case& c : cases) {
        // Clearing comes before data(), which builds the manager in the first round, so
        // constructing it must not write or flush either.
        events.clear();
        c.set(data());
        EXPECT_EQ(events, (std::vector<std::string>{std::string("set ") + c.key, "flush"})) << c.key;
    }
}

// isRated both answers and counts: each call raises the stored count by one, and false means the
// dialog is due. 25 calls pass all three points and leave the count at 25.
TEST_F(DataStore, TheRateDialogComesOnThe3rd10thAnd20thRequestUntilRated) {
    data().initDate();
    std::vector<int> rateDialogAt;
    for (int request = 1; request <= 25; ++request)
        if (!data().isRated()) rateDialogAt.push_back(request);
    EXPECT_EQ(rateDialogAt, (std::vector<int>{3, 10, 20}));
    EXPECT_EQ(data().getShowVideo_count(), 25);

    // Starting again from 0 takes the rated player past 3, 10 and 20 too. The answer is now true
    // each time, yet the calls are still counted.
    data().setShowVideo_count(0);
    data().setRate(true);
    for (int request = 1; request <= 25; ++request) EXPECT_TRUE(data().isRated()) << request;
    EXPECT_EQ(data().getShowVideo_count(), 25);
}

TEST_F(DataStore, SubmitScoreSendsOnlyPlayModesWithTheirStoredBest) {
    testsupport::RecordingHost host;
    // A different best for each mode shows that a score is sent with its own mode: code 2 must
    // carry 13, not a neighbour's value.
    data().setClassicLevel(11);
    data().setTenSecLevel(12);
    data().setJustThreeLevel(13);
    data().setTrioLevel(14);
    // The loop runs through the codes of the menu and other screens as well, up to MODE_NONE, and
    // those must send nothing.
    for (int code = MODE_CLASSIC; code <= MODE_NONE; ++code) data().submitScore(static_cast<GAME_MODE>(code));
    EXPECT_EQ(host.take(), (std::vector<std::string>{"submitScore(0,11)", "submitScore(1,12)", "submitScore(2,13)",
                                                     "submitScore(3,14)"}));
}

TEST_F(DataStore, SaveMoreLayerDataKeepsCopies) {
    GameDateManager::PieceList outlines = {{{0, 0}, {10, 0}, {10, 10}}};
    GameDateManager::PieceList extremes = {{{5, 0}, {10, 5}, {5, 10}, {0, 5}}};
    data().save_moreLayerData(outlines, extremes);
    // One list is emptied and a point in the other overwritten after saving. The saved outline
    // still has three points and the saved extreme still has x = 5, not 99.
    outlines.clear();
    extremes[0][0] = {99, 99};
    ASSERT_EQ(data()._savedOutlineList.size(), 1u);
    EXPECT_EQ(data()._savedOutlineList[0].size(), 3u);
    EXPECT_EQ(data()._savedExtremesList[0][0].x, 5);
}

TEST_F(DataStore, ACorruptStoreStartsOnFirstLaunchDefaults) {
    // dataDir only names the path, so the directory has to exist before a file can be written into
    // it.
    std::filesystem::create_directories(dataDir());
    {
        // The inner block closes the stream, which puts the bytes on disk before relaunch opens
        // the same file.
        std::ofstream garbage(std::filesystem::path(dataDir()) / eng::KeyValueStore::FILE_NAME, std::ios::binary);
        garbage << "this is not a database, only some bytes \x01\x02\x03 that once were one";
    }
    relaunch();
    expectFirstLaunchValues();
    data().setCoin(30);
    // A second restart shows that the replacement is a working store on disk and not just a set of
    // defaults in memory.
    relaunch();
    EXPECT_EQ(data().getCoin(), 30) << "the store that replaced the corrupt one keeps what is written";
}

TEST_F(DataStore, AMissingStoreStartsOnFirstLaunchDefaults) {
    // The directory does not exist yet, so opening the store has to cope with no file and no
    // folder.
    relaunch();
    expectFirstLaunchValues();
}

// Valid indices run from 0 to 14 for slicers and 0 to 20 for skins. The cases sit on both sides of
// the upper ends: slicer 14 is kept, while 15 reads as 0.
TEST_F(DataStore, AStoredSelectionOutsideItsListReadsAsTheFreeDefaultAndIsWrittenBack) {
    struct Case {
        const char* key;
        int stored, read;
    };
    const Case cases[] = {
        {"slicer", 99, 0}, {"slicer", -3, 0}, {"slicer", 15, 0}, {"slicer", 14, 14},
        {"skin", 21, 0},   {"skin", -1, 0},   {"skin", 20, 20},
    };
    for (const Case& c : cases) {
        // Written straight to the store, the bad value reaches the getter without passing through
        // a setter.
        kv().setIntegerForKey(c.key, c.stored);
        const bool slicer = std::string(c.key) == "slicer";
        EXPECT_EQ(slicer ? data().getSelectedSlicer() : data().getSelectedSkin(), c.read) << c.key << " " << c.stored;
        // The getter also repairs the stored value. The fallback -100 occurs in no case, so a key
        // that had been removed instead of rewritten would not pass as 0.
        EXPECT_EQ(kv().getIntegerForKey(c.key, -100), c.read) << c.key << " " << c.stored;
    }
}

// 2147483640 + 10 would be 2147483650, three above INT_MAX, so the sum stops at 2147483647. The
// third case shows that ordinary sums are untouched.
TEST(Coins, AnAdditionStopsAtTheLargestBalanceInsteadOfWrappingRound) {
    EXPECT_EQ(GameDateManager::addCoins(2147483640, 10), INT_MAX);
    EXPECT_EQ(GameDateManager::addCoins(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(GameDateManager::addCoins(120, 30), 150);
}

// Reading splits at each A and turns every non-empty piece into one state, so "1AxA" gives the
// pieces 1 and x, read as 1 and 0. Writing puts an A after each state, the last one included.
TEST(OwnershipString, ReadsAndWritesTheStoredFormat) {
    struct Case {
        std::string text;
        std::vector<int> states;
    };
    const Case cases[] = {
        {"", {}},
        {"1A", {1}},
        {"1A0A1A", {1, 0, 1}},
        {"AA1AA0A", {1, 0}},  // empty pieces are skipped
        {"1A0", {1, 0}},      // a last token without its "A" still counts
        {"1AxA", {1, 0}},     // an unreadable token reads as not owned
    };
    for (const Case& c : cases) EXPECT_EQ(parseOwnershipString(c.text), c.states) << c.text;
    EXPECT_EQ(buildOwnershipString({1, 0, 0, 1}), "1A0A0A1A");
    EXPECT_EQ(defaultOwnershipString(21), kSkinDefault);
    EXPECT_EQ(defaultOwnershipString(15), kSlicerDefault);
}

} // namespace

namespace {

TEST_F(DataStore, TheDumpShowsScreensLevelFlagsAndTypedStoredKeys) {
    data().initDate();
    data().setCoin(120);
    data()._curScreen = MODE_CLASSIC;
    data()._lastScreen = MODE_MAIN_MENU;
    data()._level = 3;
    data()._interstitialDue = true;
    const nlohmann::json dump = dumpDataStore();
    // Screens are dumped as their numeric codes: MODE_CLASSIC is 0 and MODE_MAIN_MENU is 4.
    EXPECT_EQ(dump["screen"], (nlohmann::json{{"current", 0}, {"last", 4}}));
    EXPECT_EQ(dump["level"], 3);
    EXPECT_EQ(dump["flags"], (nlohmann::json{{"interstitialDue", true}, {"backFromShop", false}}));
    // Stored values keep their types in the dump: a number, a boolean and a string, not text for
    // all three.
    EXPECT_EQ(dump["store"]["coin"], 120);
    EXPECT_EQ(dump["store"]["isExist"], true);
    EXPECT_EQ(dump["store"]["skindata"], kSkinDefault);
    EXPECT_FALSE(dump["store"].contains("buttonsound")) << "only what is stored is listed";
    EXPECT_FALSE(dump.contains("pendingVideo"));
}

} // namespace
