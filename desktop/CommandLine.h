#pragma once
// The flags of the slicefield program, for the window and for headless runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace slicefield {

struct ScreenshotRequest {
    long frame = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    bool sample = false;            // the renderer check scene instead of the game
    bool help = false;
    bool listModes = false;      // print the play modes' names and exit
    bool listLanguages = false;  // print the languages' codes and exit
    std::optional<uint64_t> seed;
    long frames = -1;               // headless or --replay: run this many frames (-1: until quit or script end)
    std::string scriptFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string dumpFile;           // the state dump written at the end (headless or window)
    std::string recordFile;         // window: the game is recorded into this replay file
    std::string replayFile;         // window: plays this replay (or any script) instead of a person
    double speed = 1;               // --replay: game seconds per real second
    std::string dataDir;            // empty: $XDG_DATA_HOME/slicefield
    std::string assetsDir;          // empty: the generated assets of the build
    std::string lang;               // a language's code ("en") or empty (from the locale)
    std::string locale;             // a platform's language ("zh-TW", "fr"), when --lang is not given
    int width = 405, height = 720;  // frame size in pixels
    bool sizeGiven = false;         // by --size or --ratio
    std::string start;              // screen opened straight after loading
    std::string video = "ok";       // desktop host: "ok" or "fail"
    bool showAds = false;
    bool quiet = false;
    bool autoplay = false;          // the game plays itself
    long games = 1;                 // autoplay: games to play before the program ends
    long monkeyEvents = 0;          // headless: this many seeded random inputs
    std::string saveScriptFile;     // headless: the inputs --monkey played, written as a script
    bool check = false;             // headless: check the game's invariants on every frame
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was fine
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

// "WxH" with both sides between 64 and 8192 pixels.
bool parseFrameSize(const std::string& s, int& width, int& height);

// The screens --start may name.
const std::vector<std::string>& startScreens();
// The play modes' names, one a line, in the carousel's order (`--list-modes`).
std::string playModeList();
// The languages' codes, one a line (`--list-languages`).
std::string languageList();

} // namespace slicefield
