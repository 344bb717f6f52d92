// One set + flush on the store file, as every setter of the game's data does. Reports the
// median and the 99th percentile of single calls (each flush waits for the disk).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/storage/sqlite/SqliteKeyValueStore.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The folder for the store file: $SLICEFIELD_BENCH_DIR, or the system's temporary folder.
fs::path benchDirectory() {
    const char* dir = std::getenv("SLICEFIELD_BENCH_DIR");
    fs::path base = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    return base / ("slicefield-store-bench-" + std::to_string(getpid()));
}

double percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    auto index = static_cast<size_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
    return samples[index];
}

void BM_StoreSetAndFlush(benchmark::State& state) {
    const fs::path dir = benchDirectory();
    fs::create_directories(dir);
    std::vector<double> micros;
    {
        auto store = SqliteKeyValueStore::open((dir / KeyValueStore::FILE_NAME).string());
        // A store of the game's size.
        for (int i = 0; i < 14; ++i) store->setStringForKey("key" + std::to_string(i), "1A0A0A0A0A0A0A0A0A0A0A0A");
        store->flush();
        int coin = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            store->setIntegerForKey("coin", ++coin);
            store->flush();
            auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    fs::remove_all(dir);
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

} // namespace

BENCHMARK(BM_StoreSetAndFlush)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
