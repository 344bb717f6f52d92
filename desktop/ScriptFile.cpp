#include "desktop/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slicefield {

namespace {

// Reads the whole of a regular file at path into text. Anything else (a folder, a pipe, a
// device such as /dev/zero) is refused without blocking on it: the open does not wait for a
// pipe's writer, and nothing is read before the file is known to be a plain one.
bool readRegularFile(const std::string& path, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the script '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) error = "cannot read the script '" + path + "': " + std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) error = "the script '" + path + "' is a folder";
    else if (!S_ISREG(info.st_mode)) error = "the script '" + path + "' is not a regular file";
    else if (info.st_size > kMostScriptBytes)
        error = "the script '" + path + "' is " + std::to_string(info.st_size) + " bytes; a script may be at most " +
                std::to_string(kMostScriptBytes) + " (64 MiB)";
    ok = error.empty();
    if (ok) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        // A file that grows while it is read is read up to the size it had.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read the script '" + path + "': " + std::strerror(errno);
                ok = false;
            }
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return ok;
}

} // namespace

bool loadScriptFile(const std::string& path, ScriptParse& script, std::string& error) {
    std::string text;  // an empty file reads as an empty script
    if (!readRegularFile(path, text, error)) return false;
    script = parseScript(text);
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
