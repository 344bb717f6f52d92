#pragma once
// The screen codes the data store keeps and the dumps show: the play modes' codes (their rows
// are in PlayModes.h, which says what a mode is) and the other whole screens. Overlays have no
// code of their own. The numbers are dumped and handed to the host, so they never change: a new
// play mode takes the next free number.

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

// A short readable name for logs and dumps: a play mode's row name ("classic"), "shop", "none".
const char* gameModeName(int code);
