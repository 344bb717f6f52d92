#pragma once
// A decoded image uploaded to the current render backend. Sizes are in pixels, which are
// also the texture's size in points (one texel per design point at scale 1).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    // Takes the pixels of the image (RGBA8, straight alpha). Null when the backend refuses it.
    static Texture2D* createWithImage(const Image& image);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& p) { _path = p; }

    // Backend object (an SDL_Texture* or the software surface); opaque to the engine's users.
    void* nativeHandle() const { return _native; }
    // RGBA8 pixels kept for offscreen rendering and tests; may be empty once uploaded.
    const unsigned char* pixels() const;

    ~Texture2D() override;

private:
    Texture2D() = default;
    int _width = 0, _height = 0;
    std::string _path;
    void* _native = nullptr;
    struct Pixels;
    Pixels* _pixels = nullptr;
    friend class TextureFactory;
};

} // namespace eng
