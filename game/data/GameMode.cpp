/*
 * Turns a screen code into a fixed string literal for display; the caller must not free it, and an
 * unlisted code gives "unknown", never null.
 */
#include "game/data/GameMode.h"

const char* gameModeName(int code) {
    switch (code) {
    case MODE_CLASSIC: return "classic";
    case MODE_TEN_SECOND: return "tensec";
    case MODE_JUST_THREE: return "justthree";
    case MODE_TRIO: return "trio";
    case MODE_MAIN_MENU: return "menu";
    case MODE_SHOP: return "shop";
    case MODE_END: return "end";
    case MODE_HELP: return "help";
    case MODE_QUIT: return "quit";
    case MODE_NONE: return "none";
    default: return "unknown";
    }
}
