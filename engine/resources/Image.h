#pragma once
// Decoded RGBA8 pixels (straight alpha), top row first.
#include <string>
#include <vector>

namespace eng {

class Image {
public:
    // Decodes a PNG (or any format the image library reads); false when it cannot.
    bool initWithFile(const std::string& fullPath);
    bool initWithRGBA(int width, int height, std::vector<unsigned char> pixels);
    bool savePNG(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<unsigned char>& data() const { return _data; }
    std::vector<unsigned char>& data() { return _data; }

private:
    int _width = 0, _height = 0;
    std::vector<unsigned char> _data;
};

} // namespace eng
