#pragma once
// The eight level colours. Level L is painted in entry (L - 1) mod 8.
#include "engine/base/Color.h"

struct LevelColour {
    eng::Color3B bytes; // for sprites (the progress strip)
    eng::Color4F floats; // for the board fill
};

constexpr int kLevelPaletteSize = 8;

// The entry `index` mod 8 (the remainder of integer division; a negative index wraps
// round instead of reading outside the table).
const LevelColour& levelPaletteEntry(int index);
