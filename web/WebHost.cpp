#include "web/WebHost.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace slicefield {

// There is no store page to open: the player who chose to rate is thanked instead.
void WebHost::rateApp() {
    eng::log("host: rateApp() (the page has no store page to open; it says thanks)");
    EM_ASM({
        if (Module.slicefieldRated) Module.slicefieldRated();
    });
}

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
