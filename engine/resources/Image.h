#pragma once
// Decoded RGBA8 pixels (straight alpha), top row first, four bytes per pixel, no row padding.
// An Image is plain data (not a Ref), so the texture loader thread can decode one.
#include <string>
#include <vector>

namespace eng {

namespace imagecodec {
struct Decoded;
}

class Image {
public:
    // The largest side of any image the game loads (its biggest atlas is 2048): a file whose
    // header claims more is refused before a single pixel is decoded.
    static constexpr int kMaxSide = 4096;

    // Decodes a PNG (or any format the image library reads); false when it cannot. The path
    // is a full path (FileUtils::fullPathForFilename).
    bool initWithFile(const std::string& fullPath);
    // Decodes encoded bytes held in memory (a PNG file's contents).
    bool initWithEncodedData(const unsigned char* bytes, std::size_t length);
    // Takes width × height × 4 bytes; false (and nothing kept) when the size does not match.
    bool initWithRGBA(int width, int height, std::vector<unsigned char> pixels);
    // Fast: zlib's fastest level with the "sub" row filter, several times quicker to write
    // than the default and somewhat larger (for screenshots, often one a frame). Small: zlib's
    // default level with the filter chosen per row.
    enum class PngEncoding { Fast, Small };
    bool savePNG(const std::string& path, PngEncoding encoding = PngEncoding::Fast) const;

    // The width and height a PNG file's header gives, without decoding it; false for a file
    // that is missing, not a PNG, or gives a size of zero or beyond kMaxSide either way.
    static bool readPngSize(const std::string& fullPath, int& width, int& height);

    bool empty() const { return _width == 0 || _height == 0; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<unsigned char>& data() const { return _data; }
    std::vector<unsigned char>& data() { return _data; }
    // The pixel at (x, y), y counted from the top row; r, g, b, a.
    const unsigned char* pixelAt(int x, int y) const { return &_data[(static_cast<std::size_t>(y) * _width + x) * 4]; }

private:
    // `what` names the picture in warnings: its path, or its length.
    bool initWithEncoded(const unsigned char* bytes, std::size_t length, const std::string& what);
    bool initWithDecoded(bool decoded, imagecodec::Decoded& d, const std::string& what, const std::string& error);
    int _width = 0, _height = 0;
    std::vector<unsigned char> _data;
};

} // namespace eng
