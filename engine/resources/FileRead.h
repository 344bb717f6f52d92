#pragma once
// Reading a file's bytes, the one way every asset is read (pictures, frame lists, fonts,
// sounds). The backend (sdl/) reads through SDL_RWops, so the same call reads a folder on the
// desktop, the page's file system in a browser and the APK's assets on a phone, where a
// relative name is an asset of the app.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng::files {

// More than any asset of ours by far; a file claiming more is refused before it is read.
constexpr std::size_t kMaxFileBytes = 256u << 20;

// The whole file; nothing (with a logged warning saying why) when it cannot be opened or read,
// or is larger than maxBytes.
std::optional<std::vector<unsigned char>> readWhole(const std::string& path, std::size_t maxBytes = kMaxFileBytes);
// Its first bytes, up to n (fewer for a shorter file); nothing when it cannot be opened.
std::optional<std::vector<unsigned char>> readHead(const std::string& path, std::size_t n);
// True when the file can be opened for reading.
bool canOpen(const std::string& path);

} // namespace eng::files
