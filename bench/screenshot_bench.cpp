// A headless run that takes a screenshot every frame (a replay turned into a film, a bug report
// with pictures), 405 x 720. The PNG is written with zlib's fastest level and the "sub" filter,
// on writer threads while the next frames run. SideBySide encodes one real frame both ways
// alternately in one run and reports the time ratio and the file-size ratio.
// Goal: at least 100 frames a second with a screenshot every frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/resources/Image.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("slicefield-bench-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

slicefield::Options everyFrame(const fs::path& dir, long frames) {
    slicefield::Options o;
    o.headless = true;
    o.quiet = true;
    o.seed = 7;
    o.frames = frames;
    o.start = "classic";
    o.dataDir = (dir / "data").string();
    for (long f = 0; f < frames; ++f) o.screenshots.push_back({f, (dir / ("shot-" + std::to_string(f) + ".png")).string()});
    return o;
}

void BM_HeadlessScreenshotEveryFrame(benchmark::State& state) {
    eng::setLogQuiet(true);
    const fs::path dir = scratch("every-frame");
    const long frames = 240;
    const slicefield::Options options = everyFrame(dir, frames);
    for (auto _ : state) benchmark::DoNotOptimize(slicefield::runHeadless(options));
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessScreenshotEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SideBySide_PngSmallVsFast(benchmark::State& state) {
    eng::setLogQuiet(true);
    const fs::path dir = scratch("encode");
    // One real frame of a Classic game, as the headless driver writes it.
    slicefield::Options one = everyFrame(dir, 31);
    one.screenshots = {{30, (dir / "frame.png").string()}};
    slicefield::runHeadless(one);
    eng::Image frame;
    if (!frame.initWithFile((dir / "frame.png").string())) {
        state.SkipWithError("no frame to encode");
        return;
    }
    using clock = std::chrono::steady_clock;
    double small = 0, fast = 0;
    const std::string smallFile = (dir / "small.png").string(), fastFile = (dir / "fast.png").string();
    for (auto _ : state) {
        auto t0 = clock::now();
        frame.savePNG(smallFile, eng::Image::PngEncoding::Small);
        auto t1 = clock::now();
        frame.savePNG(fastFile, eng::Image::PngEncoding::Fast);
        auto t2 = clock::now();
        small += std::chrono::duration<double, std::milli>(t1 - t0).count();
        fast += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["small_ms"] = small / n;
    state.counters["fast_ms"] = fast / n;
    state.counters["time_ratio"] = small / fast;
    state.counters["size_ratio"] = static_cast<double>(fs::file_size(fastFile)) / static_cast<double>(fs::file_size(smallFile));
    fs::remove_all(dir);
}
BENCHMARK(BM_SideBySide_PngSmallVsFast)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
