#include "engine/resources/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/base/Log.h"

namespace eng {

namespace {
// The image library's own start-up is not thread-safe; do it once, whichever thread is first.
void initImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}
} // namespace

bool Image::initWithSurface(void* surfacePtr) {
    auto* loaded = static_cast<SDL_Surface*>(surfacePtr);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    const int w = rgba->w, h = rgba->h;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w * 4], static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return initWithRGBA(w, h, std::move(pixels));
}

namespace {

// A PNG starts with its 8-byte signature and then the IHDR chunk: length 13, the type, then the
// width and height as big-endian 32-bit numbers. False when the bytes are not a PNG's start.
bool pngHeaderSize(const unsigned char* head, std::size_t length, unsigned long& width, unsigned long& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto bigEndian = [&](int at) {
        return (static_cast<unsigned long>(head[at]) << 24) | (static_cast<unsigned long>(head[at + 1]) << 16) |
               (static_cast<unsigned long>(head[at + 2]) << 8) | head[at + 3];
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

bool sideFits(unsigned long side) { return side > 0 && side <= static_cast<unsigned long>(Image::kMaxSide); }

// A header that claims a size beyond the limit is refused before the decoder allocates for it.
bool claimsTooMuch(const unsigned char* head, std::size_t length, const std::string& what) {
    unsigned long w = 0, h = 0;
    if (!pngHeaderSize(head, length, w, h) || (sideFits(w) && sideFits(h))) return false;
    logWarning("image: %s claims %lux%lu pixels, beyond the %dx%d an image may have; refused", what.c_str(), w, h,
               Image::kMaxSide, Image::kMaxSide);
    return true;
}

} // namespace

bool Image::initWithFile(const std::string& fullPath) {
    initImageLibrary();
    {
        unsigned char head[24];
        std::ifstream in(fullPath, std::ios::binary);
        in.read(reinterpret_cast<char*>(head), sizeof head);
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (claimsTooMuch(head, got, "\"" + fullPath + "\"")) return false;
        unsigned long w = 0, h = 0;
        if (pngHeaderSize(head, got, w, h)) return initWithPngFile(fullPath);
    }
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logWarning("image: cannot decode \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return initWithSurface(loaded);
}

bool Image::initWithPngFile(const std::string& fullPath) {
    // libpng decodes straight into the image's own buffer, already RGBA8: one pass over the
    // pixels instead of a decoded surface, a converted one and a copy of that.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, fullPath.c_str())) {
        logWarning("image: cannot decode \"%s\": %s", fullPath.c_str(), png.message);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        logWarning("image: cannot decode \"%s\": %s", fullPath.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    return initWithRGBA(static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels));
}

bool Image::initWithEncodedData(const unsigned char* bytes, std::size_t length) {
    initImageLibrary();
    if (!bytes || length == 0) return false;
    if (claimsTooMuch(bytes, length, std::to_string(length) + " bytes")) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        logWarning("image: cannot decode %zu bytes: %s", length, IMG_GetError());
        return false;
    }
    return initWithSurface(loaded);
}

bool Image::readPngSize(const std::string& fullPath, int& width, int& height) {
    unsigned char head[24];
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    unsigned long w = 0, h = 0;
    if (!pngHeaderSize(head, sizeof head, w, h) || !sideFits(w) || !sideFits(h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::initWithRGBA(int width, int height, std::vector<unsigned char> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) return false;
    _width = width;
    _height = height;
    _data = std::move(pixels);
    return true;
}

bool Image::savePNG(const std::string& path, PngEncoding encoding) const {
    if (empty()) {
        logWarning("image: nothing to save to \"%s\"", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logWarning("image: cannot write \"%s\"", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports its errors by a long jump back here; nothing below owns anything that
    // the jump would leak.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (encoding == PngEncoding::Fast) {
            png_set_compression_level(png, 1);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        }
        png_write_info(png, info);
        for (int y = 0; y < _height; ++y) png_write_row(png, &_data[static_cast<std::size_t>(y) * _width * 4]);
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(file) != 0) ok = false;
    if (!ok) logWarning("image: cannot write \"%s\"", path.c_str());
    return ok;
}

} // namespace eng
