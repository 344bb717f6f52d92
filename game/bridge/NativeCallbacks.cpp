#include "game/bridge/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "game/bridge/MainThreadTasks.h"
#include "game/data/GameDateManager.h"

namespace NativeBridge {

// The host reports its own pause and resume; the application object already handles both.
void nativeOnPause() {}
void nativeOnResume() {}

void onAdRewardFaid() {
    postToMainThread([] {
        eng::log("host: rewarded video not completed");
        GameDateManager::getInstance()->resumeVideoFaid();
    });
}

void nativeOnAdRewardDismissed(int n) {
    postToMainThread([n] {
        eng::log("host: rewarded video watched, reward %d", n);
        GameDateManager::getInstance()->showVideo_coin(n);
    });
}

} // namespace NativeBridge
