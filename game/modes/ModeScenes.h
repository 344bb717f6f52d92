#pragma once
// The scenes of the play modes and the screens that lead to them, made in one place so that
// the menus, the end screen, the pause overlay and --start never depend on which modes exist.
#include "game/data/GameMode.h"

namespace eng {
class Scene;
}

// A new scene for the play mode, or null while that mode is not in the game.
eng::Scene* createModeScene(GAME_MODE mode);
// The shop, which returns to the screen of `mode` (MODE_NONE: the main menu); null while the
// shop is not in the game.
eng::Scene* createShopScene(GAME_MODE mode);
