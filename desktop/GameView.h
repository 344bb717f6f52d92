#pragma once
// The game's state as the autoplayer reads it each frame, straight from the game's objects:
// the screen, the level, the overlays and, in a play mode, the field, the slicers and the
// mode's flags. The same values a state dump gives, without making one.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/BoardInvariants.h"
#include "game/modes/PlayFieldView.h"

namespace slicefield {

struct GameView {
    long frame = 0;
    std::string scene;  // the dump's "scene"
    int level = 0;
    std::vector<std::string> overlays;
    bool inPlay = false;  // a play mode is on the screen; `play` holds it
    PlayModeView play;

    // What the board's rules read of it.
    BoardFrame boardFrame() const;
    // The view in the dump's words ("frame", "scene", "level", "overlays", "hud", "board",
    // "balls", "slicers", "cutInProgress"), for a report of a broken rule.
    nlohmann::json toJson() const;
};

GameView readGameView();

} // namespace slicefield
