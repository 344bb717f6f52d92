#pragma once
// Headless input scripts: one command a line, "FRAME COMMAND ARGS...", frames counted from 0 at
// start-up, lines in frame order, '#' starts a comment. A replay carries a header of comment
// lines at the top (desktop/ReplayHeader.h) and input lines only.
#include <optional>
#include <string>
#include <vector>

#include "desktop/ReplayHeader.h"

namespace slicefield {

struct ScriptCommand {
    enum class Kind { TouchDown, TouchMove, TouchUp, Tap, KeyBack, HostReward, HostVideoFailed, Resize, Screenshot, Dump, Quit };
    long frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;   // design points for touches
    int amount = 0;       // host reward
    int width = 0, height = 0;  // resize: the new frame in pixels
    std::string file;     // screenshot, dump
    int line = 0;         // line number in the script, for messages
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::optional<ReplayHeader> replay;  // the header, when the script is a replay
    std::string error;  // "line N: ..." when a line is bad
};

ScriptParse parseScript(const std::string& text);

// The line that parseScript reads back as the same command, without a newline. Coordinates
// are written to 0.01 of a design point: a recorder hands the game the point read back from
// its own line (designPointAsWritten), so that a replay gives the game the same numbers.
std::string formatScriptCommand(const ScriptCommand& command);
float designPointAsWritten(float coordinate);

} // namespace slicefield
