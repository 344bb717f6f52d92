/*
 * Keeps the whole replay in memory and copies its new tail to a file from time to time. Inputs are
 * appended to the text, and a count of bytes already written marks where the next write starts.
 * Finishing adds the quit line and closes the recording to further input.
 */
#include "desktop/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace slicefield {

ReplayRecorder::ReplayRecorder(const ReplayHeader& header) : _text(formatReplayHeader(header)) {}

// Saves the tail but adds no quit line; that takes a call to finish beforehand.
ReplayRecorder::~ReplayRecorder() {
    if (_file) {
        writePending();
        std::fclose(_file);
    }
}

bool ReplayRecorder::writeTo(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // The earlier file is let go only once the new one is open, so a failed open leaves it in use.
    if (_file) std::fclose(_file);
    _file = file;
    _path = path;
    _written = 0;
    writePending();
    return !_failed;
}

void ReplayRecorder::record(const ScriptCommand& command) {
    if (_finished) return;
    _text += formatScriptCommand(command);
    _text += '\n';
}

void ReplayRecorder::stepDone(long steps) {
    if (steps - _lastWriteStep < kStepsBetweenWrites) return;
    _lastWriteStep = steps;
    writePending();
}

void ReplayRecorder::finish(long steps) {
    if (_finished) return;
    ScriptCommand quit;
    quit.frame = steps;
    quit.kind = ScriptCommand::Kind::Quit;
    // Must come before the flag is set, since record ignores commands once finished.
    record(quit);
    _finished = true;
    writePending();
}

std::string ReplayRecorder::textEndingAt(long steps) const {
    if (_finished) return _text;
    ScriptCommand quit;
    quit.frame = steps;
    quit.kind = ScriptCommand::Kind::Quit;
    return _text + formatScriptCommand(quit) + "\n";
}

void ReplayRecorder::writePending() {
    if (!_file || _failed || _written == _text.size()) return;
    // Only whole lines are ever in _text, and they go out in one write and a flush.
    const std::size_t n = _text.size() - _written;
    if (std::fwrite(_text.data() + _written, 1, n, _file) != n || std::fflush(_file) != 0) {
        _failed = true;
        eng::logWarning("replay: cannot write \"%s\" (%s); the recording goes on in memory (F12 still saves it)",
                        _path.c_str(), std::strerror(errno));
        return;
    }
    _written = _text.size();
}

} // namespace slicefield
