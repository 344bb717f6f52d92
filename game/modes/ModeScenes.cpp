/*
 * Hands each mode to its own class's static factory, so a new mode needs an include and a case
 * here.
 */
#include "game/modes/ModeScenes.h"

#include "game/modes/ClassicGame.h"
#include "game/modes/JustThreeScene.h"
#include "game/modes/TenSecondScene.h"
#include "game/modes/TrioScene.h"
#include "game/shop/ShopLayer.h"

// Each mode joins the switch as it is built.
eng::Scene* createModeScene(GAME_MODE mode) {
    switch (mode) {
    case MODE_CLASSIC: return ClassicGame::CreateScene();
    case MODE_TEN_SECOND: return TenSecondScene::scene();
    case MODE_JUST_THREE: return JustThreeScene::scene();
    case MODE_TRIO: return TrioScene::CreateScene();
    // MODE_NONE ends here, as does a mode that has no case yet.
    default: return nullptr;
    }
}

eng::Scene* createShopScene(GAME_MODE mode) { return ShopLayer::scene(mode); }
