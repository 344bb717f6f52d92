#pragma once
// The file a recording is kept in. Every write names the offset it goes to, so that after a
// write torn by a full disk the file can be cut back to its last whole line and the next write
// starts there again, once there is room.
#include <cstddef>
#include <memory>
#include <string>

namespace slicefield {

class ReplayFile {
public:
    virtual ~ReplayFile() = default;
    // Writes n bytes at offset; answers how many of them reached the file before an error
    // (errno then says why).
    virtual std::size_t writeAt(std::size_t offset, const char* data, std::size_t n) = 0;
    // Cuts the file to its first `size` bytes.
    virtual bool truncateTo(std::size_t size) = 0;

    // Creates (or empties) the file at path; null with the reason when it cannot.
    static std::unique_ptr<ReplayFile> create(const std::string& path, std::string& error);
};

} // namespace slicefield
