// The loading screen: the ring's progress, the hand-over half a second after the second atlas
// whatever the ring shows, a failed atlas that still lets the game go on, the stored language
// and screen ratio, and the screen it hands over to.
#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/DeviceLanguage.h"
#include "game/app/LoadingScene.h"
#include "game/app/StartScreens.h"
#include "game/data/GameDateManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Each test starts with an empty in-memory store, a null audio backend whose calls can be read
// back, and a log sink that collects lines. The usual path is startLoading, then finishLoads, then
// framesUntilHandOver; the tests read the layer's fields or the shared caches in between.
class LoadingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The store is swapped before the game's singleton is dropped, so whatever creates that
        // singleton next meets the empty store and not the previous test's values.
        eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
        GameDateManager::DestorySelf();
        eng::AudioEngine::initialise("null");
        eng::nullAudioLog().clear();
        setDeviceLanguage("en");
        clearStartScreenRequest();
        setLoadingFinished(false);
        _savedPaths = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});
        // The lambda captures this fixture, so the sink must not outlive it; the returned sink is
        // kept for TearDown to put back.
        _previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // Undoes SetUp. The log sink goes back first because it points into this object, and the base
    // fixture is torn down before the singleton and its store are dropped.
    void TearDown() override {
        eng::setLogSink(_previousSink);
        eng::FileUtils::getInstance().setSearchPaths(_savedPaths);
        // The path stays empty unless useAssetsWithout ran. Removing the folder deletes the links
        // in it, not the generated assets they point to.
        if (!_assetCopy.empty()) std::filesystem::remove_all(_assetCopy);
        EngineFixture::TearDown();
        GameDateManager::DestorySelf();
        eng::KeyValueStore::setInstance(nullptr);
        clearStartScreenRequest();
        setLoadingFinished(false);
    }

    // The generated assets without one file, as an install with a file missing would be.
    void useAssetsWithout(const std::string& missing) {
        // The process id keeps test processes that run side by side out of each other's folder; a
        // folder left behind under the same id is cleared before it is filled.
        _assetCopy = std::filesystem::temp_directory_path() / ("slicefield-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_assetCopy);
        std::filesystem::create_directories(_assetCopy);
        // Only the top level is walked: a subfolder is linked whole, so a file inside one cannot
        // be left out this way.
        for (const auto& entry : std::filesystem::directory_iterator(SLICEFIELD_TEST_ASSET_DIR))
            if (entry.path().filename() != missing)
                std::filesystem::create_symlink(entry.path(), _assetCopy / entry.path().filename());
        // The copy becomes the sole search path. If the real asset folder stayed in the list, the
        // missing file would still be found there.
        eng::FileUtils::getInstance().setSearchPaths({_assetCopy.string()});
    }

    LoadingScene* startLoading() {
        director()->runWithScene(LoadingScene::scene());
        return loadingLayer();
    }
    // Finds the layer by type among the running scene's direct children; null when no scene runs
    // or none of them is a loading screen.
    LoadingScene* loadingLayer() {
        eng::Scene* running = director()->getRunningScene();
        if (!running) return nullptr;
        for (eng::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<LoadingScene*>(child)) return layer;
        return nullptr;
    }
    // Lets the loader thread finish, then runs the frame that delivers its results.
    void finishLoads() {
        // Waiting alone is not enough, since the results reach the screen in a frame. That frame
        // is spent here, so framesUntilHandOver counts from the one after it.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        runFrames(1);
    }
    // Frames run until the loading screen hands over (at most limit).
    int framesUntilHandOver(int limit) {
        // The count starts at 1 and the check follows each frame, so 30 means the fade was first
        // seen after the thirtieth frame, half a second at 60 frames a second. If limit runs out
        // the result is -1, which no expected count matches.
        for (int frames = 1; frames <= limit; ++frames) {
            runFrames(1);
            if (dynamic_cast<eng::TransitionScene*>(director()->getRunningScene())) return frames;
        }
        return -1;
    }
    // The fade's length tells the tests which screen comes next: 0.3 for help, 0.35 for the menu,
    // 0.5 for a screen asked for at the start. It has to be read while the fade runs; afterwards
    // it gives -1.
    float handOverFade() const {
        auto* fade = dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance()->getRunningScene());
        return fade ? fade->getDuration() : -1;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines) if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Filled by the sink that SetUp installs and searched by logged().
    std::vector<std::string> logLines;

private:
    std::vector<std::string> _savedPaths;
    std::filesystem::path _assetCopy;
    eng::LogSink _previousSink;
};

TEST_F(LoadingTest, TheRingShowsAThirdPerHalfSecondAndNeverRunsBackwards) {
    LoadingScene* loading = startLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->_progress, nullptr);
    // Calling update by hand gives exact times without running frames. 33.4 is a tenth of the 334
    // that the percentage reaches at the full time base.
    loading->update(0.5f);
    EXPECT_NEAR(loading->_progress->getPercentage(), 33.4f, 0.01f);

    // Loading that took longer raises the time base; the ring keeps what it showed.
    loading->_duration = 10.0f;
    // The clock now stands at 0.6 s of 10, a smaller share than the one already shown, so a ring
    // that simply followed the clock would drop back.
    loading->update(0.1f);
    EXPECT_NEAR(loading->_shownPercent, 33.4f, 0.01f);
    EXPECT_NEAR(loading->_progress->getPercentage(), 33.4f, 0.01f);

    // Past the time base the ring's clock stops for good.
    EXPECT_TRUE(director()->getScheduler()->hasUpdate(loading));
    // 0.6 s plus 10 s overshoots the time base, so the clock is cut to exactly 10, which is why
    // the next check can ask for equality. The stored percentage is not capped at 100.
    loading->update(10.0f);
    EXPECT_EQ(loading->_elapsed, loading->_duration);
    EXPECT_EQ(loading->_shownPercent, 334.0f);
    EXPECT_FALSE(director()->getScheduler()->hasUpdate(loading));
}

TEST_F(LoadingTest, HandsOverHalfASecondAfterTheLastLoadWhateverTheRingShows) {
    LoadingScene* loading = startLoading();
    finishLoads();
    // Six deliveries make up a complete load; failed ones count too, as the test with a missing
    // atlas shows.
    ASSERT_EQ(loading->_loadedCount, 6);
    EXPECT_NE(eng::TextureCache::getInstance().getTextureForKey("bg_game.png"), nullptr)
        << "the background loads with the atlases, not at the hand-over";
    const float ringAtLoad = loading->_shownPercent;
    EXPECT_LT(ringAtLoad, 100.0f) << "loading finished before the ring filled";
    // Thirty frames are half a second, counted from the last delivery although the ring is not yet
    // full.
    EXPECT_EQ(framesUntilHandOver(60), 30);
}

TEST_F(LoadingTest, LoadingLongerThanTheTimeBaseRaisesIt) {
    runScene();
    // No scene owns this layer, so the RefPtr keeps it alive while the frames below run. Its loads
    // are faked by calling loadResource directly.
    eng::RefPtr<LoadingScene> loading(LoadingScene::create());
    loading->_startSeconds = 0;
    runSeconds(7.2f);  // the game's clock: seven whole seconds
    for (int i = 0; i < 5; ++i) loading->loadResource(nullptr);
    EXPECT_EQ(loading->_duration, LoadingScene::kInitialDuration) << "the loads before the last change nothing";
    // The sixth call is the one that compares the time taken with the base: 7.2 s on the clock
    // less a start of 0 counts as 7 whole seconds.
    loading->loadResource(nullptr);
    EXPECT_EQ(loading->_duration, 7.0f);
}

TEST_F(LoadingTest, AfterTheSecondLoadTheStoreSoundsAndFramesAreReady) {
    startLoading();
    finishLoads();
    // The default is false and SetUp's store is empty, so true can only have been written during
    // loading.
    EXPECT_TRUE(eng::KeyValueStore::getInstance().getBoolForKey("isExist", false));
    int preloads = 0;
    // Adds one for each logged call whose operation is a preload; SetUp cleared the log, so
    // earlier tests add nothing.
    for (const auto& call : eng::nullAudioLog()) preloads += call.op == "preload";
    EXPECT_EQ(preloads, 11);
    auto& frames = eng::SpriteFrameCache::getInstance();
    for (const char* name : {"slicer0", "game_progressStrip"}) EXPECT_TRUE(frames.hasSpriteFrame(name)) << name;
    EXPECT_GT(frames.frameNames().size(), 50u) << "both atlases' frames are registered";
    EXPECT_FALSE(frames.hasSpriteFrame("bg_game")) << "the backdrop frame comes at the hand-over";
    framesUntilHandOver(60);
    EXPECT_TRUE(frames.hasSpriteFrame("bg_game"));
}

TEST_F(LoadingTest, AnAtlasThatFailsToLoadStillLetsTheGameGoOn) {
    // Has to come before startLoading, which is where the files start to be looked up.
    useAssetsWithout("image1.png");
    LoadingScene* loading = startLoading();
    finishLoads();
    EXPECT_EQ(loading->_loadedCount, 6);
    EXPECT_TRUE(logged("\"image1.png\" did not load"));
    EXPECT_EQ(framesUntilHandOver(60), 30);
}

TEST_F(LoadingTest, TheSelectedSlicersPictureIsPrepared) {
    // Both keys are written before loading starts, as an earlier launch would have left them. The
    // new frame for slicer 7 then replaces the slicer0 frame that an empty store leads to.
    eng::KeyValueStore::getInstance().setIntegerForKey("slicer", 7);
    eng::KeyValueStore::getInstance().setBoolForKey("isExist", true);
    startLoading();
    finishLoads();
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("slicer7"));
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("slicer0"));
}

TEST_F(LoadingTest, TheDeviceLanguageIsStoredAndPicksTheCaption) {
    struct Case {
        const char* device;
        int stored;
        const char* caption;
    };
    // A language with no caption of its own, here fr, falls back to English and is stored as 1.
    for (const Case& c : {Case{"zh", 0, "zh_loading.png"}, Case{"en", 1, "English_loading.png"}, Case{"fr", 1, "English_loading.png"}}) {
        setDeviceLanguage(c.device);
        eng::Scene* scene = LoadingScene::scene();
        // The scene is built but never run, so no director holds it; the test keeps its own
        // reference and gives it up at the end of the pass.
        scene->retain();
        EXPECT_EQ(GameDateManager::getInstance()->getCurLanguage(), c.stored) << c.device;
        bool captionShown = false;
        for (eng::Node* child : scene->getChildren().front()->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            // The texture's path may carry the asset folder in front, so just its end is compared.
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with(c.caption)) captionShown = true;
        }
        EXPECT_TRUE(captionShown) << c.device;
        scene->release();
    }
}

// The device language, the help picture loaded, the one left alone.
class LoadingHelpPicture : public LoadingTest, public ::testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {};

// The device language is set before loading starts, because it decides which of the two help
// pictures is requested at all.
TEST_P(LoadingHelpPicture, OnlyTheLanguagePlayedIsDecoded) {
    auto [device, loaded, left] = GetParam();
    setDeviceLanguage(device);
    startLoading();
    finishLoads();
    auto& cache = eng::TextureCache::getInstance();
    EXPECT_NE(cache.getTextureForKey(loaded), nullptr);
    EXPECT_EQ(cache.getTextureForKey(left), nullptr);
}

// The last argument names each case after its device code, so a failure is reported under en or zh
// and not under an index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LoadingHelpPicture,
                         ::testing::Values(std::tuple{"en", "English_bg_help.png", "zh_bg_help.png"},
                                           std::tuple{"zh", "zh_bg_help.png", "English_bg_help.png"}),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

class LoadingOnAPhoneScreen : public LoadingTest {
protected:
    eng::Size frameSize() const override { return {405, 720}; }
};

TEST_F(LoadingOnAPhoneScreen, StoresTheFramesHeightOverWidthAsTheScreenRatio) {
    startLoading();
    // Height over width, 720 / 405, about 1.78. The value is there as soon as the scene is up,
    // before any load has finished.
    EXPECT_FLOAT_EQ(GameDateManager::getInstance()->_screenRatio, 720.0f / 405.0f);
}

TEST_F(LoadingTest, TheFirstLaunchOpensHelpAndLaterLaunchesTheMenu) {
    startLoading();
    finishLoads();
    framesUntilHandOver(60);
    EXPECT_FLOAT_EQ(handOverFade(), 0.3f);  // help: the tutorial is still pending

    // A second launch inside one test: the scenes and the finished flag are reset, while the store
    // is kept and now says that the first game is over.
    director()->reset();
    GameDateManager::getInstance()->firstGame(false);
    setLoadingFinished(false);
    startLoading();
    finishLoads();
    framesUntilHandOver(60);
    EXPECT_FLOAT_EQ(handOverFade(), 0.35f);  // the main menu
}

TEST_F(LoadingTest, StartFlagOpensTheAskedForScreenAfterLoading) {
    // An unknown name is refused and leaves no request behind.
    EXPECT_FALSE(openStartScreen("credits"));
    EXPECT_TRUE(openStartScreen("classic"));
    startLoading();
    finishLoads();
    EXPECT_EQ(framesUntilHandOver(60), 30);
    EXPECT_FLOAT_EQ(handOverFade(), 0.5f);
    // The hand-over uses up the request, so it cannot steer a later launch.
    EXPECT_TRUE(requestedStartScreen().empty());
}

} // namespace

namespace {

// Only the loading screen shows its pictures: once it has handed over and its fade is over,
// the cache no longer holds them, and the screens after it keep theirs.
TEST_F(LoadingTest, ItsOwnPicturesAreLetGoOnceTheFadeIsOver) {
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    startLoading();
    for (const char* file : {"loading_bg.png", "across.png", "English_loading.png"})
        EXPECT_NE(cache.getTextureForKey(file), nullptr) << file << " is shown while loading";
    finishLoads();
    // A hand-over that never came gives -1 and stops the test here, since the checks below would
    // mean nothing.
    ASSERT_GT(framesUntilHandOver(60), 0);
    // Sixty frames are one second, well past the 0.3 s fade to help that an empty store leads to.
    runFrames(60);  // the fade to the next screen ends
    EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(director()->getRunningScene()), nullptr);
    for (const char* file : {"loading_bg.png", "across.png", "English_loading.png"})
        EXPECT_EQ(cache.getTextureForKey(file), nullptr) << file << " is still held";
    EXPECT_NE(cache.getTextureForKey("bg_game.png"), nullptr);
}

} // namespace
