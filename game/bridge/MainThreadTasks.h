#pragma once
// The host calls the game from its own threads. Its calls are queued here and run on the
// game's main thread at the start of the next frame, never in the middle of one.
#include <functional>

namespace NativeBridge {

// Thread-safe: may be called from any thread.
void postToMainThread(std::function<void()> task);
// Runs every task queued so far, in order (main thread, once a frame). Tasks queued while
// running wait for the next call. Returns how many ran.
int runMainThreadTasks();

} // namespace NativeBridge
