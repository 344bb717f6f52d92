/*
 * Gives each screen code its log name, asking the play-mode table first so that a new mode needs
 * no case here.
 */
#include "game/data/GameMode.h"

#include "game/data/PlayModes.h"

const char* gameModeName(int code) {
    if (const PlayMode* mode = findPlayMode(code)) return mode->name;
    switch (code) {
    case MODE_MAIN_MENU: return "menu";
    case MODE_SHOP: return "shop";
    case MODE_END: return "end";
    case MODE_HELP: return "help";
    case MODE_QUIT: return "quit";
    case MODE_NONE: return "none";
    default: return "unknown";
    }
}
