#include "game/bridge/MainThreadTasks.h"

#include <mutex>
#include <vector>

namespace NativeBridge {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_tasks;
} // namespace

void postToMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tasks.push_back(std::move(task));
}

int runMainThreadTasks() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        due.swap(g_tasks);
    }
    for (auto& task : due) task();
    return static_cast<int>(due.size());
}

} // namespace NativeBridge
