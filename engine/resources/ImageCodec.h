#pragma once
// What decodes and encodes pictures for Image: a small interface with its backend in sdl/
// (SDL_image for any format it reads, libpng for PNG straight into the caller's buffer and for
// writing). Image keeps the checks that come before any decoder sees a file (the size a header
// may claim); the backend only turns bytes into RGBA8 pixels and back.
#include <cstddef>
#include <string>
#include <vector>

namespace eng::imagecodec {

// RGBA8, straight alpha, top row first, no row padding.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

// An encoded picture's bytes (as read by FileRead.h) decoded; false with the reason in `error`
// when they cannot be.
bool decodeBytes(const unsigned char* bytes, std::size_t length, Decoded& out, std::string& error);

// fast: zlib's fastest level with the "sub" row filter; otherwise zlib's default level.
bool encodePng(const std::string& path, int width, int height, const unsigned char* rgba, bool fast);

// A decoding thread that the backend did not start calls this before it ends.
void threadFinished();

} // namespace eng::imagecodec
