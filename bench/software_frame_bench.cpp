// One frame of a Classic game on the software renderer (the offscreen target of headless
// screenshots, and a window's renderer on a machine without a GPU), at the default window, the
// design size and a 1080 x 1920 phone. The background is 1242 x 2208 texels: drawn through SDL's
// triangles it is resampled every frame; drawn from its copy at output size it is one memory
// copy. SideBySide alternates the two frame by frame in one run and reports their ratio.
// Goals: at most 2 ms at 405 x 720, at most 16.7 ms (60 fps) at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchGameAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/LoadSlicer.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"

namespace {

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::AudioEngine::initialise("null");
    GameDateManager* store = loadGameAssetsForBench();
    store->firstGame(false);
    Common::loadSlicer(180, store->getSelectedSlicer());
}

// A Classic game running on a w x h software target, a second in, every texture drawn once.
std::unique_ptr<eng::SdlOffscreenRenderer> startGame(int w, int h) {
    setUpOnce();
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    d->setDesignResolutionSize(750, 1334);
    d->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    GameDateManager::getInstance()->_screenRatio = static_cast<float>(h) / static_cast<float>(w);
    auto renderer = eng::SdlOffscreenRenderer::create(w, h);
    d->runWithScene(ClassicGame::CreateScene());
    for (int i = 0; i < 60; ++i) d->mainLoop(1.0f / 60);
    d->setRenderer(renderer.get());
    d->mainLoop(1.0f / 60);
    return renderer;
}

void stop() {
    eng::Director::getInstance()->setRenderer(nullptr);
    eng::Director::getInstance()->reset();
}

void BM_SoftwareFrame(benchmark::State& state) {
    auto renderer = startGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) eng::Director::getInstance()->mainLoop(1.0f / 60);
    stop();
}
BENCHMARK(BM_SoftwareFrame)->Args({405, 720})->Args({750, 1334})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Frames alternate: the background through SDL's triangles (as before the copies), then from
// its copy. The counter `ratio` is the first's time over the second's.
void BM_SideBySide_ResampledVsCopied(benchmark::State& state) {
    auto renderer = startGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    using clock = std::chrono::steady_clock;
    double resampled = 0, copied = 0;
    for (auto _ : state) {
        for (bool copies : {false, true}) {
            renderer->setOutputSizeCopies(copies);
            const auto t0 = clock::now();
            eng::Director::getInstance()->mainLoop(1.0f / 60);
            (copies ? copied : resampled) += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["resampled_ms"] = resampled / frames;
    state.counters["copied_ms"] = copied / frames;
    state.counters["ratio"] = resampled / copied;
    stop();
}
BENCHMARK(BM_SideBySide_ResampledVsCopied)->Args({405, 720})->Args({750, 1334})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
