#include "game/modes/ModeScenes.h"

// Each mode joins the switch as it is built.
eng::Scene* createModeScene(GAME_MODE mode) {
    switch (mode) {
    default: return nullptr;
    }
}

eng::Scene* createShopScene(GAME_MODE) { return nullptr; }
