// A shop flow played on a store file, killed just before each of its writes and syncs in turn.
// The store reopened afterwards must be a state the running game showed between two frames:
// never coins paid for an item not owned, or an item selected that was never bought. The same
// flow with one write failing instead loses nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/sqlite/SqliteKeyValueStore.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/NoEnoughLayer.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/ShopFixture.h"

namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

Snapshot snapshotOf(const eng::KeyValueStore& store) {
    Snapshot s;
    for (const std::string& key : store.keys()) s[key] = store.getStringForKey(key);
    return s;
}

class StoreCrashPointsTest : public testing_support::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        dir = fs::temp_directory_path() / ("slicefield-crash-points-" + std::to_string(getpid()));
        eng::setLogSink([](const std::string&) {});  // the failing saves warn on every action
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        ShopFixture::TearDown();
        fs::remove_all(dir);
    }

    // Starts as a first launch on a new store file, then plays the flow: free coins from a
    // video, two purchases, a change of selection, a third purchase and one refused for want
    // of coins. Each state the game holds between two frames is added to `seen`.
    void playShopFlow(std::set<Snapshot>* seen) {
        auto note = [&] {
            if (seen) seen->insert(snapshotOf(eng::KeyValueStore::getInstance()));
        };
        fs::remove_all(dir);
        eng::KeyValueStore::open(dir.string());
        note();
        GameDateManager* data = GameDateManager::getInstance();
        data->setCurLanguage(1);
        note();
        data->initDate();
        note();
        openShop(0);
        note();
        pressVideo();
        note();
        data->showVideo_coin(2000);
        note();
        const std::pair<bool, int> taps[] = {{true, 3}, {false, 2}, {true, 0}, {true, 1}, {false, 14}};
        for (auto [balls, k] : taps) {
            runFrames(10);
            if (balls) shop()->selectedBallsItem(k);
            else shop()->selectedSlicersItem(k);
            note();
        }
        if (auto* dialog = dynamic_cast<NoEnoughLayer*>(shop()->getChildByTag(ShopLayer::kNoEnoughTag))) dialog->closeCall();
        runFrames(90);
        note();
    }

    // Closes the store as the end of the process would and reads back what the disk holds.
    Snapshot reopenAfterTheEnd() {
        eng::KeyValueStore::setInstance(nullptr);
        layer.reset();
        auto store = eng::SqliteKeyValueStore::open((dir / eng::KeyValueStore::FILE_NAME).string());
        return snapshotOf(*store);
    }

    testing_support::FaultyFileLayer layer;
    fs::path dir;
};

TEST_F(StoreCrashPointsTest, AKillBeforeAnyWriteOrSyncOfAShopFlowLeavesAStateTheGameShowed) {
    std::set<Snapshot> seen;
    playShopFlow(&seen);
    const Snapshot finalState = snapshotOf(eng::KeyValueStore::getInstance());
    const int points = layer.writesAndSyncs();
    ASSERT_EQ(reopenAfterTheEnd(), finalState);
    ASSERT_GT(points, 20);

    int halfWritten = 0;
    for (int n = 1; n <= points; ++n) {
        SCOPED_TRACE("killed before write or sync " + std::to_string(n) + " of " + std::to_string(points));
        layer.reset();
        layer.killAt(n);
        playShopFlow(nullptr);
        Snapshot after = reopenAfterTheEnd();
        halfWritten += seen.count(after) == 0;
        EXPECT_EQ(seen.count(after), 1u) << "coin " << after["coin"] << ", skindata " << after["skindata"] << ", skin "
                                         << after["skin"] << ", slicerdata " << after["slicerdata"] << ", slicer "
                                         << after["slicer"];
    }
    EXPECT_EQ(halfWritten, 0);
}

// A write or sync that fails once (a disk that was full for a moment) loses nothing: the save
// is tried again by the next one, or at the end, and the store ends as the game did.
TEST_F(StoreCrashPointsTest, AWriteOrSyncThatFailsOnceLosesNothing) {
    playShopFlow(nullptr);
    const Snapshot finalState = snapshotOf(eng::KeyValueStore::getInstance());
    const int points = layer.writesAndSyncs();
    ASSERT_EQ(reopenAfterTheEnd(), finalState);
    for (int n = 1; n <= points; ++n) {
        SCOPED_TRACE("failed write or sync " + std::to_string(n) + " of " + std::to_string(points));
        layer.reset();
        layer.failOnceAt(n);
        playShopFlow(nullptr);
        EXPECT_EQ(reopenAfterTheEnd(), finalState);
    }
}

} // namespace
