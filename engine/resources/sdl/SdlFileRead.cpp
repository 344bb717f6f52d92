// Files through SDL_RWops: SDL_RWFromFile reads a path on the desktop and in the page, and on
// Android a relative path from the APK's assets.
#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/resources/FileRead.h"
#include "engine/resources/sdl/RWopsRead.h"

namespace eng::files {

std::optional<std::vector<unsigned char>> readAll(SDL_RWops* rw, std::size_t maxBytes, std::string& error) {
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    // A stream that knows its size (a file, an asset, memory) is read in one go; one that does
    // not is read in blocks. Either way no more than maxBytes is ever held.
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<std::size_t>(size) > maxBytes) {
        error = "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        SDL_RWclose(rw);
        return std::nullopt;
    }
    std::size_t block = size > 0 ? static_cast<std::size_t>(size) : 64 * 1024;
    for (;;) {
        const std::size_t at = bytes.size();
        const std::size_t room = std::min(block, maxBytes + 1 - at);
        bytes.resize(at + room);
        const std::size_t got = SDL_RWread(rw, bytes.data() + at, 1, room);
        bytes.resize(at + got);
        if (got == 0) break;
        if (bytes.size() > maxBytes) {
            error = "it holds more than the " + std::to_string(maxBytes) + " bytes allowed";
            SDL_RWclose(rw);
            return std::nullopt;
        }
        block = 64 * 1024;  // the size said was the whole; what follows is only the end check
    }
    // SDL_RWread answers 0 both at the end and on an error; SDL says which by its error text
    // only, so a short read of a stream that said its size is the sign of an error.
    const bool shortRead = size > 0 && bytes.size() < static_cast<std::size_t>(size);
    SDL_RWclose(rw);
    if (shortRead) {
        error = "the read stopped after " + std::to_string(bytes.size()) + " of " + std::to_string(size) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<unsigned char>> readWhole(const std::string& path, std::size_t maxBytes) {
    std::string error;
    auto bytes = readAll(SDL_RWFromFile(path.c_str(), "rb"), maxBytes, error);
    if (!bytes) logWarning("file: cannot read \"%s\": %s", path.c_str(), error.c_str());
    return bytes;
}

std::optional<std::vector<unsigned char>> readHead(const std::string& path, std::size_t n) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::vector<unsigned char> head(n);
    std::size_t got = 0;
    while (got < n) {
        const std::size_t more = SDL_RWread(rw, head.data() + got, 1, n - got);
        if (more == 0) break;
        got += more;
    }
    SDL_RWclose(rw);
    head.resize(got);
    return head;
}

bool canOpen(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

} // namespace eng::files
