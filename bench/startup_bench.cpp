// Start-up in headless: from launching the application to the first frame of the screen after
// loading, with the real assets (both atlases decoded on the loader thread). The loading
// screen's half-second wait is 30 frames of the virtual clock, so it costs only their CPU time.
// Process start-up itself (loading the program) is not included.
//
// longest_frame_ms is the longest single frame of a start (the loader threads run beside the
// frames, as in a window); sync_background_ms is what decoding the play screens' background
// on the main thread costs, which the hand-over used to do inside one frame, measured in the
// same run. Goals: the screen after loading at most 150 ms beyond the designed wait, and no
// frame of the hand-over longer than 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ResourceCaches.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/StartScreens.h"
#include "game/data/GameDateManager.h"

namespace {

void prepareEngine() {
    eng::setLogQuiet(true);
    eng::AudioEngine::initialise("null");
    eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_BENCH_ASSET_DIR});
    eng::Director::getInstance()->setFrameSize(405, 720);
}

// One start: fresh caches and store, launch, frames until the next screen is entered.
// Returns the frames it took.
int startOnce(double& longestFrameMs) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::purgeAllResourceCaches();
    eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
    GameDateManager::DestorySelf();
    setLoadingFinished(false);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    int frames = 0;
    while (!dynamic_cast<eng::TransitionScene*>(director->getRunningScene()) && frames < 100000) {
        // As a reproducible headless run does: a frame starts once the loader thread is done,
        // so the loads always land in the same frame.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        const auto t0 = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60);
        longestFrameMs = std::max(longestFrameMs,
                                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++frames;
    }
    return frames;
}

void BM_StartToScreenAfterLoading(benchmark::State& state) {
    prepareEngine();
    int frames = 0;
    double longest = 0, syncBackground = 0;
    for (auto _ : state) {
        frames = startOnce(longest);
        state.PauseTiming();
        eng::TextureCache::getInstance().removeTextureForKey("bg_game.png");
        const auto t0 = std::chrono::steady_clock::now();
        eng::TextureCache::getInstance().addImage("bg_game.png");
        syncBackground += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
    state.counters["sync_background_ms"] = syncBackground / static_cast<double>(state.iterations());
    eng::Director::getInstance()->reset();
}
BENCHMARK(BM_StartToScreenAfterLoading)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
