#pragma once
// The play modes, and the screen codes the data store keeps: 0 to 3 are the play modes, the
// rest are the other whole screens. Overlays have no code of their own.

enum GAME_MODE {
    MODE_CLASSIC = 0,
    MODE_TEN_SECOND = 1,
    MODE_JUST_THREE = 2,
    MODE_TRIO = 3,
    MODE_MAIN_MENU = 4,
    MODE_SHOP = 5,
    MODE_END = 6,
    MODE_HELP = 7,
    MODE_QUIT = 8,
    MODE_NONE = 9,
};

// True for the four play modes (the codes that take an extra life).
constexpr bool isPlayMode(int code) { return code >= MODE_CLASSIC && code <= MODE_TRIO; }

// A short readable name for logs and dumps ("classic", "shop", "none").
const char* gameModeName(int code);
