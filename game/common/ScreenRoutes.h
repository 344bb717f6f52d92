#pragma once
// The screens the menus, the end screen and the pause overlay lead to: a mode's game and the
// shop. Which class makes each is known only at the top, in app/, which fills these routes at
// start-up; the folders below ask through them, so they never include a mode or app/.
#include <functional>

#include "game/data/GameMode.h"

namespace eng {
class Scene;
}

struct ScreenRoutes {
    std::function<eng::Scene*(GAME_MODE)> modeScene;
    std::function<eng::Scene*(GAME_MODE)> shopScene;
};

void setScreenRoutes(ScreenRoutes routes);

// A new scene for the play mode, or null while that mode is not in the game.
eng::Scene* createModeScene(GAME_MODE mode);
// The shop, which returns to the screen of `mode` (MODE_NONE: the main menu); null while the
// shop is not in the game.
eng::Scene* createShopScene(GAME_MODE mode);
