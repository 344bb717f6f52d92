#pragma once
// The one reading loop of every asset: a whole SDL_RWops, whatever it reads from (a file, the
// APK's assets, memory). Engine code reads through FileRead.h; this is for the backends
// and their tests.
#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng::files {

// Reads rw to its end and closes it. Nothing, with the reason in `error`, when rw is null,
// claims or turns out to hold more than maxBytes, or a read fails.
std::optional<std::vector<unsigned char>> readAll(SDL_RWops* rw, std::size_t maxBytes, std::string& error);

} // namespace eng::files
