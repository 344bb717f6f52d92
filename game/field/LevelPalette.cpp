#include "game/field/LevelPalette.h"

namespace {
// The float forms are the palette's own values, not conversions of the bytes.
const LevelColour kPalette[kLevelPaletteSize] = {
    {{238, 203, 79}, {0.933f, 0.796f, 0.31f, 1}},
    {{14, 228, 254}, {0.055f, 0.894f, 0.996f, 1}},
    {{238, 79, 221}, {0.933f, 0.31f, 0.867f, 1}},
    {{86, 79, 238}, {0.337f, 0.31f, 0.933f, 1}},
    {{238, 146, 79}, {0.933f, 0.573f, 0.31f, 1}},
    {{143, 79, 238}, {0.573f, 0.31f, 0.933f, 1}},
    {{238, 79, 79}, {0.933f, 0.31f, 0.31f, 1}},
    {{79, 238, 84}, {0.31f, 0.933f, 0.3294f, 1}},
};
} // namespace

const LevelColour& levelPaletteEntry(int index) {
    int i = index % kLevelPaletteSize;
    if (i < 0) i += kLevelPaletteSize;
    return kPalette[i];
}
