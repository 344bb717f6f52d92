// How long a full asset generation takes (the goal: under 10 s on two cores). Runs the
// generator program the build made into a scratch folder; wall-clock time, since the work is
// spread over threads.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_GenerateAllAssets(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path generator = fs::path(SLICEFIELD_BENCH_ASSET_DIR).parent_path() / "slicefield-assets";
    const fs::path out = fs::temp_directory_path() / ("slicefield-assets-bench-" + std::to_string(::getpid()));
    if (!fs::exists(generator)) {
        state.SkipWithError("slicefield-assets has not been built");
        return;
    }
    const std::string command = generator.string() + " " + out.string() + " >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the generator failed");
            break;
        }
    }
    fs::remove_all(out);
}
BENCHMARK(BM_GenerateAllAssets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
