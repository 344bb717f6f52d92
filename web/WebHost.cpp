/*
 * Hands each score to the desktop host first, then asks the page to sync storage; rating only
 * logs.
 */
#include "web/WebHost.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace slicefield {

void WebHost::rateApp() { eng::log("host: rateApp() (the page has no store page to open)"); }

void WebHost::submitScore(int leaderboard, int score) {
    DesktopHost::submitScore(leaderboard, score);
    requestStorageSync();
}

void requestStorageSync() {
    // If the page defines no such hook, the request silently does nothing.
    EM_ASM({
        if (Module.slicefieldSyncStorage) Module.slicefieldSyncStorage();
    });
}

} // namespace slicefield
