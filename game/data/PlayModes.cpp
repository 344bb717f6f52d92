/*
 * Looks up play-mode rows by name, by scene name or by the store's current screen.
 */
#include "game/data/PlayModes.h"

#include <cstring>

#include "game/data/GameDateManager.h"

const PlayMode* playModeNamed(const char* name) {
    for (const PlayMode& m : kPlayModes)
        if (std::strcmp(m.name, name) == 0) return &m;
    return nullptr;
}

const PlayMode* playModeOfScene(const std::string& sceneName) {
    for (const PlayMode& m : kPlayModes)
        if (sceneName == m.sceneName) return &m;
    return nullptr;
}

const PlayMode* runningPlayMode() {
    // Checked first because getInstance() would create a store just to answer this question.
    if (!GameDateManager::hasInstance()) return nullptr;
    return findPlayMode(GameDateManager::getInstance()->_curScreen);
}
