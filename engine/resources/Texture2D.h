#pragma once
// Decoded pixels that the render backends draw from. Sizes are in pixels, which are also the
// texture's size in points (one texel per design point at scale 1).
//
// A texture keeps its pixels and makes its backend copy only when a backend first draws it,
// one copy per backend (an SDL texture belongs to one SDL renderer). So a texture decoded
// before any window or offscreen target exists still draws later, and a headless run that
// never renders costs no GPU work at all.
//
// A texture may also be made from a file's size alone (createDecodedOnDemand): its pixels are
// decoded the first time anything asks for them. Headless runs and tests, which mostly never
// draw, load their atlases that way and skip nearly all of the decoding.
//
// A texture that came from a file can let its pixels go (releasePixels) once the backends hold
// their copies: a window keeps each picture once, in the backend. Asked for again (a new
// backend, a lost GPU context, a copy the software renderer makes at a new size), the pixels
// are decoded from the file again.
#include <cstdint>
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
    // A width × height texture whose pixels are decoded from the file when first asked for.
    // Null for an empty size.
    static Texture2D* createDecodedOnDemand(const std::string& fullPath, int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())); }
    // The full path it was loaded from (the texture cache's key), or empty.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& p) { _path = p; }
    // Names the file the pixels were decoded from, so that they can be let go and decoded
    // again (the texture cache calls it for every texture it loads from a file).
    void setSourceFile(const std::string& fullPath);

    // Drops the decoded pixels when they can be decoded again from the source file; true when
    // it did. A texture made from pixels in memory keeps them.
    bool releasePixels();
    // Whether decoded pixels are held now (false after releasePixels and before a decode on
    // demand).
    bool holdsPixels() const { return !_deferred && !_image.empty(); }

    // A number no other texture of this run has, so that a texture made where a dead one
    // was is never taken for it (the renderer tells frames apart by it).
    uint64_t serial() const { return _serial; }

    // RGBA8 pixels, top row first; null (with a logged warning, once) when a texture decoded
    // on demand turns out to be undecodable.
    const unsigned char* pixels() const;
    // The pixels as an image; empty in that same case.
    const Image& image() const;

    // For backends: their copy of this texture, or null when they have none yet.
    void* nativeHandle(const TextureBackend* backend) const;
    void setNativeHandle(TextureBackend* backend, void* handle);
    // Drops the backend's copy without calling it back (the backend is going away).
    void forgetBackend(const TextureBackend* backend);

    ~Texture2D() override;

private:
    Texture2D();
    struct NativeCopy {
        TextureBackend* backend;
        void* handle;
    };
    void decodeIfDeferred() const;
    // Filled lazily for a texture decoded on demand, hence mutable.
    mutable Image _image;
    mutable bool _deferred = false;
    bool _fromFile = false;  // _path names a file the pixels decode from
    int _width = 0, _height = 0;
    uint64_t _serial = 0;
    std::string _path;
    std::vector<NativeCopy> _native;
};

} // namespace eng
