#pragma once
// One page of the main menu's carousel: the mode's picture, its name, "best score", the
// mode's best level and its progress strip. The cards stand one carousel page apart
// (0.69 of the visible width), so the card of the mode in row r of PlayModes.h is centred on page -r.
#include "engine/nodes/Sprite.h"
#include "game/data/GameMode.h"

class PassingProgressItem;

class ModeItem : public eng::Sprite {
public:
    // The carousel's page width as a share of the visible width.
    static constexpr float kPageWidth = 0.69f;

    static ModeItem* create(GAME_MODE mode);
    using eng::Sprite::init;
    bool init(GAME_MODE mode);

    GAME_MODE getMode() const { return _mode; }
    PassingProgressItem* getProgress() const { return _progress; }
    std::string describe() const override { return "ModeItem"; }

    GAME_MODE _mode = MODE_CLASSIC;

private:
    PassingProgressItem* _progress = nullptr;
};
