/*
 * Keeps a texture's size fixed while its pixels come and go. The _deferred flag says that they
 * must be decoded from _path, and both pixel accessors go through decodeIfDeferred before reading
 * _image. Backend handles sit in a separate list, which the destructor hands back one by one.
 */
#include "engine/resources/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace eng {

Texture2D::Texture2D() {
    static std::atomic<uint64_t> made{0};
    _serial = ++made;
}

// The explicit temporary selects the Image&& overload; passing image itself would call this
// function again without end.
Texture2D* Texture2D::createWithImage(const Image& image) { return createWithImage(Image(image)); }

Texture2D* Texture2D::createWithImage(Image&& image) {
    if (image.empty()) return nullptr;
    auto* t = new Texture2D();
    t->_width = image.width();
    t->_height = image.height();
    t->_image = std::move(image);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createDecodedOnDemand(const std::string& fullPath, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture2D();
    t->_width = width;
    t->_height = height;
    t->_path = fullPath;
    t->_fromFile = true;
    t->_deferred = true;
    t->autorelease();
    return t;
}

void Texture2D::setSourceFile(const std::string& fullPath) {
    _path = fullPath;
    _fromFile = true;
}

bool Texture2D::releasePixels() {
    // A second call in a row returns false, so TextureCache::releaseDecodedPixels counts the same
    // bytes only once.
    if (!_fromFile || !holdsPixels()) return false;
    _image = Image();
    _deferred = true;
    return true;
}

void Texture2D::decodeIfDeferred() const {
    if (!_deferred) return;
    // Cleared before the attempt, so a failed decode is not repeated on every access: _image stays
    // empty and pixels() returns null from then on.
    _deferred = false;
    Image decoded;
    if (!decoded.initWithFile(_path)) return;  // the decoder has logged why
    // Callers may already have used the stated size, so a 32x32 result for a 64x64 texture is
    // dropped.
    if (decoded.width() != _width || decoded.height() != _height) {
        logWarning("texture: \"%s\" decodes to %dx%d, not the %dx%d its header gave", _path.c_str(), decoded.width(),
                   decoded.height(), _width, _height);
        return;
    }
    _image = std::move(decoded);
}

const unsigned char* Texture2D::pixels() const {
    decodeIfDeferred();
    return _image.empty() ? nullptr : _image.data().data();
}

const Image& Texture2D::image() const {
    decodeIfDeferred();
    return _image;
}

Texture2D::~Texture2D() {
    // Move the list out first: a backend releasing its copy must not see it half-erased.
    std::vector<NativeCopy> copies;
    copies.swap(_native);
    for (const NativeCopy& c : copies) c.backend->releaseNativeTexture(this, c.handle);
}

void* Texture2D::nativeHandle(const TextureBackend* backend) const {
    for (const NativeCopy& c : _native)
        if (c.backend == backend) return c.handle;
    return nullptr;
}

void Texture2D::setNativeHandle(TextureBackend* backend, void* handle) {
    for (NativeCopy& c : _native)
        if (c.backend == backend) {
            // The old handle is overwritten without a releaseNativeTexture call.
            c.handle = handle;
            return;
        }
    _native.push_back(NativeCopy{backend, handle});
}

void Texture2D::forgetBackend(const TextureBackend* backend) {
    // With its entry gone, the destructor no longer calls this backend.
    _native.erase(std::remove_if(_native.begin(), _native.end(), [&](const NativeCopy& c) { return c.backend == backend; }),
                  _native.end());
}

} // namespace eng
