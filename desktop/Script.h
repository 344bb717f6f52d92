#pragma once
// Headless input scripts: one command a line, "FRAME COMMAND ARGS...", frames counted from 0 at
// start-up, lines in frame order, '#' starts a comment.
#include <string>
#include <vector>

namespace slicefield {

struct ScriptCommand {
    enum class Kind { TouchDown, TouchMove, TouchUp, Tap, KeyBack, HostReward, HostVideoFailed, Screenshot, Dump, Quit };
    long frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;   // design points for touches
    int amount = 0;       // host reward
    std::string file;     // screenshot, dump
    int line = 0;         // line number in the script, for messages
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when a line is bad
};

ScriptParse parseScript(const std::string& text);

} // namespace slicefield
