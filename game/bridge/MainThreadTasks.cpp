/*
 * Hands the task to the director, so whatever it captures must still be valid when it runs later.
 */
#include "game/bridge/MainThreadTasks.h"

#include "engine/core/Director.h"

namespace NativeBridge {

void postToMainThread(std::function<void()> task) { eng::Director::getInstance()->runOnMainThread(std::move(task)); }

} // namespace NativeBridge
