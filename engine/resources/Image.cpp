/*
 * Turns encoded picture bytes into an Image's RGBA8 pixels and writes such pixels out as PNG.
 * Loads from a file and from memory meet in initWithEncoded, which turns away empty input and
 * oversized PNG headers before calling the codec. The result passes through initWithDecoded to
 * initWithRGBA, the one place here that sets size and pixels, so a load that fails at any step
 * leaves the Image as it was.
 */
#include "engine/resources/Image.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/resources/FileRead.h"
#include "engine/resources/ImageCodec.h"

namespace eng {

namespace {

// A PNG starts with its 8-byte signature and then the IHDR chunk: length 13, the type, then the
// width and height as big-endian 32-bit numbers. False when the bytes are not a PNG's start.
bool pngHeaderSize(const unsigned char* head, std::size_t length, unsigned long& width, unsigned long& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first: it keeps the compares and the later reads, up to byte 23,
    // inside the buffer.
    if (length < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto bigEndian = [&](int at) {
        // Widened before shifting, since a top byte of 0x80 or more would overflow an int. Bytes
        // 00 00 08 00 give 2048.
        return (static_cast<unsigned long>(head[at]) << 24) | (static_cast<unsigned long>(head[at + 1]) << 16) |
               (static_cast<unsigned long>(head[at + 2]) << 8) | head[at + 3];
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

// Compared before any narrowing to int, where a header's 4294967295 could turn negative and slip
// under the limit.
bool sideFits(unsigned long side) { return side > 0 && side <= static_cast<unsigned long>(Image::kMaxSide); }

// A header that claims a size beyond the limit is refused before the decoder allocates for it.
bool claimsTooMuch(const unsigned char* head, std::size_t length, const std::string& what) {
    unsigned long w = 0, h = 0;
    // Bytes that do not start as a PNG go on to the decoder; a PNG with a side of 0 is refused
    // like one of 4097.
    if (!pngHeaderSize(head, length, w, h) || (sideFits(w) && sideFits(h))) return false;
    logWarning("image: %s claims %lux%lu pixels, beyond the %dx%d an image may have; refused", what.c_str(), w, h,
               Image::kMaxSide, Image::kMaxSide);
    return true;
}

} // namespace

bool Image::initWithDecoded(bool decoded, imagecodec::Decoded& d, const std::string& what, const std::string& error) {
    if (!decoded) {
        logWarning("image: cannot decode %s: %s", what.c_str(), error.c_str());
        return false;
    }
    // A buffer that does not match the decoded size is refused there, without a warning.
    return initWithRGBA(d.width, d.height, std::move(d.pixels));
}

bool Image::initWithFile(const std::string& fullPath) {
    const auto bytes = files::readWhole(fullPath);  // says itself why it cannot
    return bytes && initWithEncoded(bytes->data(), bytes->size(), "\"" + fullPath + "\"");
}

bool Image::initWithEncodedData(const unsigned char* bytes, std::size_t length) {
    return initWithEncoded(bytes, length, std::to_string(length) + " bytes");
}

bool Image::initWithEncoded(const unsigned char* bytes, std::size_t length, const std::string& what) {
    if (!bytes || length == 0) {
        logWarning("image: %s is empty", what.c_str());
        return false;
    }
    if (claimsTooMuch(bytes, length, what)) return false;
    imagecodec::Decoded d;
    std::string error;
    const bool decoded = imagecodec::decodeBytes(bytes, length, d, error);
    return initWithDecoded(decoded, d, what, error);
}

bool Image::readPngSize(const std::string& fullPath, int& width, int& height) {
    const auto head = files::readHead(fullPath, 24);
    unsigned long w = 0, h = 0;
    // A file under 24 bytes fails the length test; width and height are written only on success.
    if (!head || !pngHeaderSize(head->data(), head->size(), w, h) || !sideFits(w) || !sideFits(h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::initWithRGBA(int width, int height, std::vector<unsigned char> pixels) {
    // The sign tests precede the cast, which would make a negative side huge. A 2 x 3 picture
    // needs exactly 24 bytes.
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
    const bool ok = imagecodec::encodePng(path, _width, _height, _data.data(), encoding == PngEncoding::Fast);
    if (!ok) logWarning("image: cannot write \"%s\"", path.c_str());
    return ok;
}

} // namespace eng
