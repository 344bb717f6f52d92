#pragma once
// An input script or a replay read from its file, for a headless run (--script) and for the
// window (--replay): both read it whole before the game starts, so a bad file never gives
// half a run.
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/Script.h"

namespace slicefield {

// The largest script or replay read: a day of recorded play is a few megabytes.
constexpr long long kMostScriptBytes = 64LL << 20;

// False, with a message naming the file (and the line), when the file cannot be read, is not
// a regular file, is larger than kMostScriptBytes, or a line is bad.
bool loadScriptFile(const std::string& path, ScriptParse& script, std::string& error);

// The options a replay runs with: its recorded seed, frame size, language and start screen,
// each unless the command line gave one.
Options withReplayHeader(Options options, const ReplayHeader& header);

// The number of frames a run of the script takes: --frames when given, else up to the
// script's last frame (or kDefaultFrames with no script); a quit line may end it sooner.
constexpr long kDefaultFrames = 600;  // ten seconds of game
long framesToRun(const Options& options, const ScriptParse& script);

} // namespace slicefield
