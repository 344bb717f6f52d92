#pragma once
// The bottom button bar of the main menu and the end-of-game screen: the shop, the
// leaderboard and the sound switch. `_mode` says which game the bar belongs to: none on the
// main menu, the finished game's mode on the end screen (the shop returns to it, the
// leaderboard shows its board).
#include "engine/nodes/Menu.h"
#include "game/data/GameMode.h"

namespace eng {
class MenuItemSprite;
}

class MenuLayer : public eng::Menu {
public:
    static constexpr float kItemScale = 0.6f;
    static constexpr float kPressedScale = 0.45f;

    static MenuLayer* create();
    bool init() override;

    void storeCall();
    void centerCall();
    void buttonSound();

    std::string describe() const override { return "MenuLayer"; }

    eng::MenuItemSprite* _soundItem = nullptr;
    eng::MenuItemSprite* _storeItem = nullptr;
    eng::MenuItemSprite* _centerItem = nullptr;
    GAME_MODE _mode = MODE_NONE;

private:
    void pressAnimation(eng::MenuItemSprite* item);
};
