#pragma once
// The play modes, one row each. Everything that lists the modes reads this table: the store's
// best levels, the routes and start screens, the command line, the host's leaderboards, the
// dumps, the autoplayer, the asset generator's mode cards and the scripts (`--list-modes`).
// A row's place in the table is its page on the menu's carousel; its code is the number the
// store and the dumps keep and the host's leaderboard id. A new mode adds a row here (with the
// next free code of GAME_MODE), its texts in GameTexts.h and its scene in app/ScreenRouting.cpp
// (docs/architecture.md has the checklist).
#include <array>
#include <cstddef>
#include <string>

#include "game/data/GameMode.h"
#include "game/data/GameTexts.h"

struct PlayMode {
    GAME_MODE code;             // stored and dumped as this number
    const char* name;           // logs, dumps, `--start`, the leaderboard lines
    const char* sceneName;      // the dump's "scene" while the mode is played
    const char* dumpSection;    // the dump's key of the mode's own state
    const char* bestLevelKey;   // the store's key of the mode's best level
    const char* cardPicture;    // the menu card's picture
    slicefield::TextId cardName;   // the card's and the end screen's title
    slicefield::TextId pauseName;  // the pause overlay's title
    int balls;                  // balls on the board when a level starts
    float ballScale;            // a ball's drawn size
    bool ballHasTrioBody;       // the three-ball look, or the single ball's
    bool slicerSpins;           // whether a held slicer turns with a tap
    // The share of a level's area to cut away: `goal` up to `goalChangesAfter`, `laterGoal`
    // beyond it (a mode whose goal never changes has the same value twice).
    double goal;
    int goalChangesAfter;
    double laterGoal;

    // The share that completes `level` (levels count from 1).
    constexpr double goalAt(int level) const { return level <= goalChangesAfter ? goal : laterGoal; }
    // The level decision of every mode: the removed share against the level's goal.
    constexpr bool completes(double removedShare, int level) const { return removedShare >= goalAt(level); }
    // The host's leaderboard id.
    constexpr int leaderboard() const { return code; }
};

inline constexpr std::array<PlayMode, 4> kPlayModes{{
    {MODE_CLASSIC, "classic", "ClassicGame", "classic", "classic_level", "classic_game.png", slicefield::TextId::CardClassic,
     slicefield::TextId::PauseClassic, 1, 0.55f, false, true, 0.5, 0, 0.5},
    {MODE_TEN_SECOND, "tensec", "TenSecondScene", "tenSecond", "tenSecond_level", "ten_second_game.png", slicefield::TextId::CardTenSecond,
     slicefield::TextId::PauseTenSecond, 1, 0.4f, false, true, 0.5, 2, 0.55},
    {MODE_JUST_THREE, "justthree", "JustThreeScene", "justThree", "justThree_level", "just_game.png", slicefield::TextId::CardJustThree,
     slicefield::TextId::PauseJustThree, 1, 0.4f, false, false, 0.5, 0, 0.5},
    {MODE_TRIO, "trio", "TrioScene", "trio", "trio_level", "trio_game.png", slicefield::TextId::CardTrio, slicefield::TextId::PauseTrio, 3,
     0.4f, true, true, 0.45, 0, 0.45},
}};

// The row of a play mode's code; null for a screen code or a number that is no mode.
constexpr const PlayMode* findPlayMode(int code) {
    for (const PlayMode& m : kPlayModes)
        if (m.code == code) return &m;
    return nullptr;
}

// True for a play mode's code (the codes that take an extra life and have a leaderboard).
constexpr bool isPlayMode(int code) { return findPlayMode(code) != nullptr; }

// The mode whose scores the host keeps under the leaderboard id; null for an id that is none.
constexpr const PlayMode* playModeOfLeaderboard(int id) {
    for (const PlayMode& m : kPlayModes)
        if (m.leaderboard() == id) return &m;
    return nullptr;
}

// A mode's page on the carousel: its place in the table.
constexpr int carouselPage(const PlayMode& mode) { return static_cast<int>(&mode - kPlayModes.data()); }

// The row named `name` ("classic"); null when no mode has that name.
const PlayMode* playModeNamed(const char* name);
// The row of the mode whose scene the dump calls `sceneName` ("ClassicGame"); null for another screen.
const PlayMode* playModeOfScene(const std::string& sceneName);

// The mode being played now (the store's current screen), or null on a screen that is not a game.
const PlayMode* runningPlayMode();
