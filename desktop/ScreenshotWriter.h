#pragma once
// Writes screenshots off the frame: the frame's pixels are read on the main thread, and the
// PNG is encoded and written on worker threads while the next frames run. A run that takes a
// screenshot every frame waits for the writers only when they fall a few pictures behind, and
// once at its end.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/resources/Image.h"

namespace slicefield {

class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();  // finishes every write first
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues the picture for the file; blocks while too many are waiting.
    void write(eng::Image image, std::string file);
    // Waits for every queued write; the files that could not be written since the last call.
    std::vector<std::string> finish();

private:
    void run();

    static constexpr std::size_t kMostWaiting = 8;
    std::mutex _mutex;
    std::condition_variable _wake, _room, _idle;
    std::deque<std::pair<eng::Image, std::string>> _queue;
    std::vector<std::string> _failed;
    int _busy = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace slicefield
