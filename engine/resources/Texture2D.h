#pragma once
// Decoded pixels that the render backends draw from. Sizes are in pixels, which are also the
// texture's size in points (one texel per design point at scale 1).
//
// A texture keeps its pixels and makes its backend copy only when a backend first draws it,
// one copy per backend (an SDL texture belongs to one SDL renderer). So a texture decoded
// before any window or offscreen target exists still draws later, and a headless run that
// never renders costs no GPU work at all.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/resources/Image.h"

namespace eng {

class Texture2D;

// What a render backend implements to keep its own copies of textures. The texture tells
// the backend when it dies; the backend, when it dies itself, calls forgetBackend on every
// texture it has a copy of.
class TextureBackend {
public:
    virtual void releaseNativeTexture(Texture2D* texture, void* handle) = 0;

protected:
    virtual ~TextureBackend() = default;
};

class Texture2D : public Ref {
public:
    // Keeps the image's pixels (RGBA8, straight alpha). Null for an empty image.
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createWithImage(Image&& image);

    int getPixelsWide() const { return _image.width(); }
    int getPixelsHigh() const { return _image.height(); }
    Size getContentSize() const { return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())); }
    // The full path it was loaded from (the texture cache's key), or empty.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& p) { _path = p; }

    // RGBA8 pixels, top row first.
    const unsigned char* pixels() const { return _image.data().data(); }
    const Image& image() const { return _image; }

    // For backends: their copy of this texture, or null when they have none yet.
    void* nativeHandle(const TextureBackend* backend) const;
    void setNativeHandle(TextureBackend* backend, void* handle);
    // Drops the backend's copy without calling it back (the backend is going away).
    void forgetBackend(const TextureBackend* backend);

    ~Texture2D() override;

private:
    Texture2D() = default;
    struct NativeCopy {
        TextureBackend* backend;
        void* handle;
    };
    Image _image;
    std::string _path;
    std::vector<NativeCopy> _native;
};

} // namespace eng
