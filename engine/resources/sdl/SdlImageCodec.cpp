// The image codec on SDL_image and libpng.
#include "engine/resources/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace eng::imagecodec {

namespace {

// The image library's own start-up is not thread-safe; do it once, whichever thread is first.
void initImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

bool fromSurface(SDL_Surface* loaded, Decoded& out, std::string& error) {
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<std::size_t>(y) * out.width * 4],
                    static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

namespace {

bool isPng(const unsigned char* bytes, std::size_t length) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return length >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

// libpng decodes straight into the image's own buffer, already RGBA8: one pass over the pixels
// instead of a decoded surface, a converted one and a copy of that.
bool decodePng(const unsigned char* bytes, std::size_t length, Decoded& out, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, length)) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        out.pixels.clear();
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    return true;
}

} // namespace

bool decodeBytes(const unsigned char* bytes, std::size_t length, Decoded& out, std::string& error) {
    if (isPng(bytes, length)) return decodePng(bytes, length, out, error);
    initImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, out, error);
}

bool encodePng(const std::string& path, int width, int height, const unsigned char* rgba, bool fast) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports its errors by a long jump back here; nothing below owns anything that
    // the jump would leak.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (fast) {
            png_set_compression_level(png, 1);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        }
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, const_cast<unsigned char*>(rgba + static_cast<std::size_t>(y) * width * 4));
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

// SDL_image keeps its error text per thread; a thread SDL did not make must free it itself.
void threadFinished() { SDL_TLSCleanup(); }

} // namespace eng::imagecodec
