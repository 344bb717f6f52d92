/*
 * Builds the scenes for the game modes and the shop, and registers both builders as the routes
 * other screens use.
 */
#include "game/app/ScreenRouting.h"

#include "game/common/ScreenRoutes.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/JustThreeScene.h"
#include "game/modes/TenSecondScene.h"
#include "game/modes/TrioScene.h"
#include "game/shop/ShopLayer.h"

eng::Scene* newModeScene(GAME_MODE mode) {
    switch (mode) {
    case MODE_CLASSIC: return ClassicGame::CreateScene();
    case MODE_TEN_SECOND: return TenSecondScene::scene();
    case MODE_JUST_THREE: return JustThreeScene::scene();
    case MODE_TRIO: return TrioScene::CreateScene();
    // A mode without a scene yields null.
    default: return nullptr;
    }
}

eng::Scene* newShopScene(GAME_MODE mode) { return ShopLayer::scene(mode); }

// Both builders have the same signature, so swapping them would still compile.
void installScreenRoutes() { setScreenRoutes({newModeScene, newShopScene}); }
