// The application's start, background and foreground.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameDateManager.h"
#include "tests/support/EngineFixture.h"

namespace {

class AppDelegateTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
        // The manager is dropped after the store is replaced, so the instance a test creates next
        // finds the empty in-memory store already in place.
        GameDateManager::DestorySelf();
        eng::AudioEngine::initialise("null");
        // Cleared last, so that count() sees only the calls the test itself causes.
        eng::nullAudioLog().clear();
    }
    void TearDown() override {
        // A test may leave loads in flight. They are finished first, then one frame runs while the
        // engine and the stores are still up, and the loop is started again in case a test left it
        // stopped.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        runFrames(1);
        director()->startAnimation();
        EngineFixture::TearDown();
        GameDateManager::DestorySelf();
        eng::KeyValueStore::setInstance(nullptr);
    }
    int count(const std::string& op) {
        int n = 0;
        // The comparison adds 1 for an exact match of the operation name and 0 otherwise.
        for (const auto& call : eng::nullAudioLog()) n += call.op == op;
        return n;
    }
    AppDelegate app;
};

TEST_F(AppDelegateTest, StartsOnTheLoadingScreenAtSixtyFramesASecond) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director()->getRunningScene(), nullptr);
    ASSERT_FALSE(director()->getRunningScene()->getChildren().empty());
    EXPECT_EQ(director()->getRunningScene()->getChildren().front()->describe(), "LoadingScene");
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndForegroundResumesEffectsOnlyWithSoundOn) {
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(count("pauseMusic"), 1);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(count("resumeAll"), 1);

    // The log is not cleared between the two rounds, so the counts are running totals. The first
    // return to the foreground brought resumeAll to 1; a second resume despite the muted setting
    // would make it 2.
    GameDateManager::getInstance()->setButtonSound(false);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(count("resumeAll"), 1) << "no effect comes back while the sound is off";
}

} // namespace
