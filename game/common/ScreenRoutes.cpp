#include "game/common/ScreenRoutes.h"

#include "engine/base/Log.h"

namespace {

ScreenRoutes& routes() {
    static ScreenRoutes r;
    return r;
}

// A route nobody filled is a program that skipped its start-up: said once a call, and the
// caller's own "no such screen" path takes over.
eng::Scene* follow(const std::function<eng::Scene*(GAME_MODE)>& route, GAME_MODE mode, const char* what) {
    if (route) return route(mode);
    eng::logWarning("screens: no route to %s was set at start-up", what);
    return nullptr;
}

} // namespace

void setScreenRoutes(ScreenRoutes r) { routes() = std::move(r); }

eng::Scene* createModeScene(GAME_MODE mode) { return follow(routes().modeScene, mode, "the play modes"); }
eng::Scene* createShopScene(GAME_MODE mode) { return follow(routes().shopScene, mode, "the shop"); }
