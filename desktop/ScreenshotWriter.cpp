/*
 * A bounded queue stands between the caller and the threads that encode. write() fills it and each
 * run() loop drains it; one mutex guards the queue, the busy count, the failures and the stop
 * flag. finish() returns once the queue is empty and no thread holds a picture.
 */
#include "desktop/ScreenshotWriter.h"

#include <algorithm>

namespace slicefield {

ScreenshotWriter::ScreenshotWriter() {
    // Encoding a frame takes longer than drawing one: a few writers keep up with one frame each.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // A hardware_concurrency of 0 counts as one core. One core still gives 1 thread, 4 cores give
    // 3, and 16 give 4.
    const unsigned count = std::clamp(cores - 1, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { run(); });
}

ScreenshotWriter::~ScreenshotWriter() {
    finish();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

void ScreenshotWriter::write(eng::Image image, std::string file) {
    std::unique_lock<std::mutex> lock(_mutex);
    _room.wait(lock, [this] { return _queue.size() < kMostWaiting; });
    _queue.emplace_back(std::move(image), std::move(file));
    _wake.notify_one();
}

std::vector<std::string> ScreenshotWriter::finish() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && _busy == 0; });
    std::vector<std::string> failed;
    failed.swap(_failed);
    return failed;
}

void ScreenshotWriter::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and nothing left to write
        auto [image, file] = std::move(_queue.front());
        _queue.pop_front();
        // Counted under the same lock that took the picture off the queue: otherwise finish()
        // could see an empty queue and return while this PNG is still being written.
        ++_busy;
        _room.notify_one();
        lock.unlock();
        const bool ok = image.savePNG(file);
        lock.lock();
        --_busy;
        if (!ok) _failed.push_back(file);
        if (_queue.empty() && _busy == 0) _idle.notify_all();
    }
}

} // namespace slicefield
