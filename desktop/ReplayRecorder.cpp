/*
 * Grows the replay as text in memory and copies the part not yet in the file out to it about once
 * every 60 steps, at the end and on destruction. _written marks where the file's whole lines end;
 * it moves on only after a complete write, so a failed one is tried again from the same place.
 */
#include "desktop/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace slicefield {

ReplayRecorder::ReplayRecorder(const ReplayHeader& header) : _text(formatReplayHeader(header)) {}

// Writes what is still pending but adds no quit line; that is left to finish().
ReplayRecorder::~ReplayRecorder() { writePending(); }

bool ReplayRecorder::writeTo(const std::string& path, std::string& error) {
    std::unique_ptr<ReplayFile> file = ReplayFile::create(path, error);
    if (!file) return false;
    if (!writeTo(std::move(file), path)) {
        error = _error;
        return false;
    }
    return true;
}

bool ReplayRecorder::writeTo(std::unique_ptr<ReplayFile> file, const std::string& path) {
    _file = std::move(file);
    _path = path;
    // Starting from zero sends everything recorded so far, header included, to the new file.
    _written = 0;
    _failed = false;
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
    // Moved on even if the write then fails, so a full disk is tried again 60 steps later and not
    // at every step.
    _lastWriteStep = steps;
    writePending();
}

void ReplayRecorder::finish(long steps) {
    if (_finished) return;
    ScriptCommand quit;
    quit.frame = steps;
    quit.kind = ScriptCommand::Kind::Quit;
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
    if (!_file || _written == _text.size()) return;
    // Only whole lines are ever in _text; what goes out after them starts where they end.
    const std::size_t n = _text.size() - _written;
    const std::size_t done = _file->writeAt(_written, _text.data() + _written, n);
    if (done == n) {
        _written = _text.size();
        if (_failed) eng::log("replay: \"%s\" is up to date again", _path.c_str());
        _failed = false;
        return;
    }
    // Kept before the calls below can overwrite errno.
    const int why = errno;
    // A torn line would make the whole file refused as a script: the file ends where the last
    // whole line does, and the lines after it wait for room.
    if (done > 0 && !_file->truncateTo(_written))
        eng::logWarning("replay: cannot take the torn line back out of \"%s\" (%s)", _path.c_str(), std::strerror(errno));
    // One warning covers a run of failures; the next success clears the flag and says so.
    if (_failed) return;
    _failed = true;
    _error = std::strerror(why);
    eng::logWarning("replay: cannot write \"%s\" (%s); it ends at its last whole line and the rest is written "
                    "when there is room (F12 still saves it)",
                    _path.c_str(), _error.c_str());
}

} // namespace slicefield
