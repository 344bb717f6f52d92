#pragma once
// The host calls the game from its own threads. Its calls are handed to the engine's main
// thread and run at the start of the next frame, never in the middle of one.
#include <functional>

namespace NativeBridge {

// Thread-safe: may be called from any thread.
void postToMainThread(std::function<void()> task);

} // namespace NativeBridge
