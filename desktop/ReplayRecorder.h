#pragma once
// Records a game as it is played: the replay header, then one script line for every input at
// the step of game time it reached the game. The file is written as the game runs and brought
// up to date at least once every second of play, always in whole lines, so that a crash still
// leaves a file that replays the game up to its last second. A write that the disk cuts short
// is taken back to the last whole line, and what is pending goes out at the next second (or at
// the end) once there is room again.
//
// It knows nothing of windows: the desktop window feeds it, and a page could feed it alike.
#include <memory>
#include <string>

#include "desktop/ReplayFile.h"
#include "desktop/ReplayHeader.h"
#include "desktop/Script.h"

namespace slicefield {

class ReplayRecorder {
public:
    // Steps of game time between two writes of the file: one second of play.
    static constexpr long kStepsBetweenWrites = 60;

    explicit ReplayRecorder(const ReplayHeader& header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Also keeps the replay in this file (replacing it) as it grows; the header is written at
    // once. False, with the reason, when the file cannot be written.
    bool writeTo(const std::string& path, std::string& error);
    // The same into a file already open (tests give one whose disk fills); `path` names it in
    // warnings. False when the header could not be written.
    bool writeTo(std::unique_ptr<ReplayFile> file, const std::string& path);
    const std::string& path() const { return _path; }

    // An input, at the frame it carries.
    void record(const ScriptCommand& command);
    // A step of game time has run; `steps` have run so far.
    void stepDone(long steps);
    // The game is over after `steps` steps: the replay ends with "quit" at that frame and the
    // file is complete. Nothing is recorded after it.
    void finish(long steps);
    bool finished() const { return _finished; }

    // The replay so far, ended with "quit" after `steps` steps: what a bug report sends.
    std::string textEndingAt(long steps) const;
    const std::string& text() const { return _text; }

private:
    void writePending();

    std::string _text;
    std::size_t _written = 0;  // how much of _text is in the file
    std::unique_ptr<ReplayFile> _file;
    std::string _path;
    long _lastWriteStep = 0;
    bool _finished = false;
    bool _failed = false;  // the last write failed: said once, the recording goes on in memory
    std::string _error;    // why it failed
};

} // namespace slicefield
