#pragma once
// The one place that knows which class makes each mode's game and the shop. The menus reach
// them through the routes of game/common/ScreenRoutes.h, which installScreenRoutes fills.
#include "game/data/GameMode.h"

namespace eng {
class Scene;
}

// A new scene for the play mode, or null while that mode is not in the game.
eng::Scene* newModeScene(GAME_MODE mode);
eng::Scene* newShopScene(GAME_MODE mode);

// Points the common routes at the two above; at start-up, before the first screen.
void installScreenRoutes();
