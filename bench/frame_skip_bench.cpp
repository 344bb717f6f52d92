// A still screen (the main menu) on the software renderer at 405 x 720 and 1080 x 1920, every
// frame drawn and presented (as before), then with unchanged frames skipped (as a window and
// the page do). BM_SideBySide_DrawnVsSkipped alternates the two frame by frame in one run:
// `presented_per_s` counts the frames the skipping renderer presented per 60 steps (one
// second of game time), `ratio` is the drawn frame's time over the skipped one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/SoftwareScene.h"
#include "game/ui/MainGameScene.h"

namespace {

// The menu on a w x h software target, settled (its fade in is over).
std::unique_ptr<eng::SdlOffscreenRenderer> showMenu(int w, int h) {
    return runOnSoftware(w, h, [] { return MainGameScene::createScene(); }, 120);
}

void BM_SideBySide_DrawnVsSkipped(benchmark::State& state) {
    std::unique_ptr<eng::SdlOffscreenRenderer> renderer = showMenu(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    using clock = std::chrono::steady_clock;
    double ms[2] = {0, 0};
    long presentedSkipping = 0;
    for (auto _ : state) {
        for (bool skip : {false, true}) {
            renderer->setSkipsUnchangedFrames(skip);
            const long before = renderer->framesPresented();
            const auto t0 = clock::now();
            eng::Director::getInstance()->mainLoop(1.0f / 60);
            ms[skip] += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            if (skip) presentedSkipping += renderer->framesPresented() - before;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["drawn_ms"] = ms[0] / frames;
    state.counters["skipped_ms"] = ms[1] / frames;
    state.counters["ratio"] = ms[0] / ms[1];
    state.counters["presented_per_s"] = static_cast<double>(presentedSkipping) / frames * 60;
    stopSoftwareScene();
}
BENCHMARK(BM_SideBySide_DrawnVsSkipped)->Args({405, 720})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
