/*
 * Describes a picture inside a texture and works out how to draw it. create fills a SpriteFrame,
 * texCoords passes its fields to quadTexCoords for the corner coordinates, and
 * trimmedRectInContent gives the place of the quad within the untrimmed size.
 */
#include "engine/resources/SpriteFrame.h"

#include "engine/resources/Texture2D.h"

namespace eng {

QuadTexCoords quadTexCoords(const Texture2D& texture, const Rect& rect, bool rotated) {
    QuadTexCoords tc;
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    // Leaves the default coordinates, which cover the whole texture, and avoids dividing by zero.
    if (tw <= 0 || th <= 0) return tc;
    // The region the frame occupies in the atlas; sideways when rotated.
    const float regionW = rotated ? rect.size.height : rect.size.width;
    const float regionH = rotated ? rect.size.width : rect.size.height;
    // For a 100 by 200 texture and a rect at (10, 20) of 30 by 40, u runs from 0.1 to 0.4 and v
    // from 0.1 to 0.3. Rotated, the region is 40 by 30, so u ends at 0.5 and v at 0.25.
    const float left = rect.origin.x / tw, right = (rect.origin.x + regionW) / tw;
    const float top = rect.origin.y / th, bottom = (rect.origin.y + regionH) / th;
    if (!rotated) {
        tc = QuadTexCoords{{left, right, right, left}, {bottom, bottom, top, top}};
    } else {
        // Turned back 90° anticlockwise: lower-left <- top-left, lower-right <- bottom-left,
        // upper-right <- bottom-right, upper-left <- top-right.
        tc = QuadTexCoords{{left, left, right, right}, {top, bottom, bottom, top}};
    }
    return tc;
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->_texture = texture;
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    // Both sides must be positive; otherwise the frame counts as untrimmed.
    f->_originalSize = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() = default;

// With an original of 100 by 80, a rect of 60 by 40 and offset (5, -10), the origin is (20 + 5, 20
// - 10) = (25, 10).
Rect SpriteFrame::trimmedRectInContent() const {
    return Rect((_originalSize.width - _rect.size.width) * 0.5f + _offset.x,
                (_originalSize.height - _rect.size.height) * 0.5f + _offset.y, _rect.size.width, _rect.size.height);
}

QuadTexCoords SpriteFrame::texCoords() const { return quadTexCoords(*_texture, _rect, _rotated); }

} // namespace eng
