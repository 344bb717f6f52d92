// The host's rewarded-video answers reach the screen that asked for the video, and no other:
// only the screens that take an answer act on it, a late or doubled answer is dropped, and a
// coin reward must be a sensible amount.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/bridge/MainThreadTasks.h"
#include "game/bridge/NativeBridge.h"
#include "game/bridge/NativeCallbacks.h"
#include "game/data/GameDateManager.h"
#include "game/data/RewardedVideoListener.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingHost.h"

namespace {

// Stands in for a play mode or the shop: records what reached it.
struct TestScreen : RewardedVideoListener {
    std::vector<std::string> got;
    void extraLife_Resume() override { got.push_back("extraLife_Resume"); }
    void endCall() override { got.push_back("endCall"); }
    void showVideo_call(int n) override { got.push_back("showVideo_call " + std::to_string(n)); }
};

class RewardedVideo : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
        GameDateManager::DestorySelf();
        data().initDate();
        _previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(_previousSink);
        GameDateManager::DestorySelf();
        eng::KeyValueStore::setInstance(nullptr);
        EngineFixture::TearDown();
    }
    GameDateManager& data() { return *GameDateManager::getInstance(); }

    // A screen built and made current, as a whole screen's init does.
    void open(TestScreen& screen, GAME_MODE code) {
        data()._curScreen = code;
        data().setRewardedVideoListener(code, &screen);
    }
    // The host answers as it does on a phone: through the native callbacks, run a frame later.
    void reward(int n) {
        NativeBridge::nativeOnAdRewardDismissed(n);
        runFrames(1);
    }
    void videoFailed() {
        NativeBridge::onAdRewardFaid();
        runFrames(1);
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines) if (line.find(part) != std::string::npos) return true;
        return false;
    }

    testsupport::RecordingHost host;
    std::vector<std::string> logLines;

private:
    eng::LogSink _previousSink;
};

TEST_F(RewardedVideo, AnswersAreRoutedOnlyToTheScreensThatTakeThem) {
    struct Case {
        GAME_MODE screen;
        bool forLife;
        bool rewarded;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {MODE_CLASSIC, true, true, {"extraLife_Resume"}},
        {MODE_TEN_SECOND, true, true, {"extraLife_Resume"}},
        {MODE_JUST_THREE, true, false, {"endCall"}},
        {MODE_TRIO, true, false, {"endCall"}},
        {MODE_SHOP, false, true, {"showVideo_call 40"}},
        {MODE_SHOP, false, false, {}},
        {MODE_MAIN_MENU, false, true, {}},
        {MODE_END, true, true, {}},
        {MODE_HELP, false, true, {}},
        {MODE_QUIT, true, false, {}},
        {MODE_NONE, true, true, {}},
        // A purpose the screen does not serve: coins asked on a play screen, a life in the shop.
        {MODE_CLASSIC, false, true, {}},
        {MODE_SHOP, true, true, {}},
    };
    for (const Case& c : cases) {
        TestScreen screen;
        open(screen, c.screen);
        NativeBridge::showRewardedVideo(c.forLife);
        if (c.rewarded) reward(40);
        else videoFailed();
        EXPECT_EQ(screen.got, c.expected) << "screen " << c.screen << (c.forLife ? " life" : " coins")
                                          << (c.rewarded ? " rewarded" : " failed");
        EXPECT_FALSE(data().isRewardedVideoPending());
    }
}

TEST_F(RewardedVideo, AnAnswerWaitsForTheNextFrame) {
    TestScreen classic;
    open(classic, MODE_CLASSIC);
    NativeBridge::showRewardedVideo(true);
    NativeBridge::nativeOnAdRewardDismissed(1);
    EXPECT_TRUE(classic.got.empty());
    runFrames(1);
    EXPECT_EQ(classic.got, std::vector<std::string>{"extraLife_Resume"});
}

TEST_F(RewardedVideo, OnlyOneRequestIsPendingAndTheFirstAnswerConsumesIt) {
    TestScreen classic;
    open(classic, MODE_CLASSIC);
    NativeBridge::showRewardedVideo(true);
    NativeBridge::showRewardedVideo(true);
    EXPECT_EQ(host.take(), std::vector<std::string>{"showRewardedVideo(true)"});

    videoFailed();
    videoFailed();  // a doubled "not completed" must not end the game twice
    EXPECT_EQ(classic.got, std::vector<std::string>{"endCall"});
    EXPECT_TRUE(logged("matches no pending request"));

    NativeBridge::showRewardedVideo(true);  // answered, so a new request goes out
    EXPECT_EQ(host.take(), std::vector<std::string>{"showRewardedVideo(true)"});
}

TEST_F(RewardedVideo, AStrayAnswerIsIgnoredWithALogLine) {
    TestScreen shop;
    open(shop, MODE_SHOP);
    reward(50);
    videoFailed();
    EXPECT_TRUE(shop.got.empty());
    EXPECT_TRUE(logged("matches no pending request"));
}

TEST_F(RewardedVideo, AGameRestartedWhileAVideoIsPendingIsNotResumedByItsAnswer) {
    auto first = std::make_unique<TestScreen>();
    open(*first, MODE_CLASSIC);
    NativeBridge::showRewardedVideo(true);

    // Restart: the new game registers under the same code before the old one is destroyed.
    TestScreen second;
    open(second, MODE_CLASSIC);
    first.reset();
    reward(1);
    EXPECT_TRUE(second.got.empty());

    // The dropped request does not block the new game from asking.
    NativeBridge::showRewardedVideo(true);
    reward(1);
    EXPECT_EQ(second.got, std::vector<std::string>{"extraLife_Resume"});
}

TEST_F(RewardedVideo, AnAnswerAfterTheAskingScreenWasLeftIsIgnored) {
    TestScreen shop, menu;
    open(shop, MODE_SHOP);
    NativeBridge::showRewardedVideo(false);
    open(menu, MODE_MAIN_MENU);  // the shop is still alive, but no longer current
    reward(50);
    EXPECT_TRUE(shop.got.empty());
    EXPECT_TRUE(logged("had gone"));
}

TEST_F(RewardedVideo, CoinRewardsOutsideOneTo100000AreIgnored) {
    struct Case {
        int n;
        bool credited;
    };
    const Case cases[] = {{0, false}, {-5, false}, {100001, false}, {1, true}, {100000, true}};
    for (const Case& c : cases) {
        TestScreen shop;
        open(shop, MODE_SHOP);
        NativeBridge::showRewardedVideo(false);
        reward(c.n);
        EXPECT_EQ(shop.got.size(), c.credited ? 1u : 0u) << c.n;
        EXPECT_FALSE(data().isRewardedVideoPending()) << c.n;
    }
}

TEST_F(RewardedVideo, ADestroyedScreenIsNeverCalledAndItsRequestIsDropped) {
    {
        TestScreen classic;
        open(classic, MODE_CLASSIC);
        NativeBridge::showRewardedVideo(true);
    }
    EXPECT_FALSE(data().isRewardedVideoPending());
    EXPECT_EQ(data().getRewardedVideoListener(MODE_CLASSIC), nullptr);
    reward(1);  // must not touch the destroyed screen
    EXPECT_TRUE(logged("matches no pending request"));
}

TEST_F(RewardedVideo, AnswersFromAnotherThreadRunInOrderOnTheMainThread) {
    TestScreen classic;
    open(classic, MODE_CLASSIC);
    NativeBridge::showRewardedVideo(true);
    std::thread hostThread([] {
        NativeBridge::onAdRewardFaid();
        NativeBridge::nativeOnAdRewardDismissed(1);
    });
    hostThread.join();
    EXPECT_TRUE(classic.got.empty());
    runFrames(1);
    EXPECT_EQ(classic.got, std::vector<std::string>{"endCall"}) << "the first answer wins, the second is stray";
}

} // namespace
