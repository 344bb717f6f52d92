#include "engine/resources/Texture2D.h"

#include <algorithm>

namespace eng {

Texture2D* Texture2D::createWithImage(const Image& image) { return createWithImage(Image(image)); }

Texture2D* Texture2D::createWithImage(Image&& image) {
    if (image.empty()) return nullptr;
    auto* t = new Texture2D();
    t->_image = std::move(image);
    t->autorelease();
    return t;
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
            c.handle = handle;
            return;
        }
    _native.push_back(NativeCopy{backend, handle});
}

void Texture2D::forgetBackend(const TextureBackend* backend) {
    _native.erase(std::remove_if(_native.begin(), _native.end(), [&](const NativeCopy& c) { return c.backend == backend; }),
                  _native.end());
}

} // namespace eng
