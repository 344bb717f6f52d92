/*
 * Keeps a replay file on a POSIX descriptor that the object owns from creation until its
 * destructor closes it. Writes go to explicit offsets, so no file position is carried between
 * calls, and failed writes leave their reason in errno.
 */
#include "desktop/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slicefield {

namespace {

class PosixReplayFile : public ReplayFile {
public:
    explicit PosixReplayFile(int fd) : _fd(fd) {}
    ~PosixReplayFile() override { ::close(_fd); }

    std::size_t writeAt(std::size_t offset, const char* data, std::size_t n) override {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t w = ::pwrite(_fd, data + done, n - done, static_cast<off_t>(offset + done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // A write of nothing sets no errno, so one is given for the caller to report;
                // stopping here keeps the loop from spinning.
                if (w == 0) errno = ENOSPC;
                break;
            }
            done += static_cast<std::size_t>(w);
        }
        return done;
    }

    bool truncateTo(std::size_t size) override {
        int r;
        do r = ::ftruncate(_fd, static_cast<off_t>(size));
        while (r != 0 && errno == EINTR);
        return r == 0;
    }

private:
    int _fd;
};

} // namespace

std::unique_ptr<ReplayFile> ReplayFile::create(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<PosixReplayFile>(fd);
}

} // namespace slicefield
