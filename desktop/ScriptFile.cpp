/*
 * Prepares a scripted run: a file is read whole and parsed, a replay's header fills in the options
 * left open, and the number of frames is worked out from the options or the last command.
 */
#include "desktop/ScriptFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace slicefield {

bool loadScriptFile(const std::string& path, ScriptParse& script, std::string& error) {
    std::error_code ec;
    // Checked first because on some platforms a folder opens like a file and would then read as an
    // empty script.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script '" + path + "' is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();  // an empty file reads as an empty script
    script = parseScript(text.str());
    if (!script.error.empty()) {
        error = path + ": " + script.error;
        return false;
    }
    return true;
}

Options withReplayHeader(Options o, const ReplayHeader& h) {
    if (!o.seed && h.seed) o.seed = h.seed;
    if (!o.sizeGiven && h.width > 0 && h.height > 0) {
        o.width = h.width;
        o.height = h.height;
    }
    if (o.lang.empty()) o.lang = h.lang;
    if (o.start.empty()) o.start = h.start;
    return o;
}

long framesToRun(const Options& options, const ScriptParse& script) {
    if (options.frames >= 0) return options.frames;
    // Frames count from 0, so a last line at frame 599 needs 600 frames for it to be reached.
    return script.commands.empty() ? kDefaultFrames : script.commands.back().frame + 1;
}

} // namespace slicefield
