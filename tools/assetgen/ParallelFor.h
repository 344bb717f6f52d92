#pragma once
// Runs fn(0) .. fn(count - 1) on a few threads. Each index is one independent job, so the
// results never depend on the order the threads take them in.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace assetgen {

inline void parallelFor(size_t count, const std::function<void(size_t)>& fn) {
    const unsigned hw = std::max(2u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>(std::min(hw, 8u), count);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& th : pool) th.join();
}

} // namespace assetgen
