#pragma once
// A rectangle of a texture, possibly stored rotated 90° clockwise in its atlas and trimmed of
// transparent borders.
//
// Drawing a frame: the sprite's content size is the original (untrimmed) size. The trimmed
// rectangle is drawn upright at
//     x = (original.width  - rect.width)  / 2 + offset.x
//     y = (original.height - rect.height) / 2 + offset.y      (content space, y up)
// with size rect.size, and its corners take the texture coordinates that quadTexCoords gives.
// For a rotated frame those coordinates walk the atlas region sideways, which turns the
// stored picture back upright; the quad itself is never rotated.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

// Texture coordinates (0..1, v = 0 at the top row) for the corners of an upright quad, in the
// renderer's order: lower-left, lower-right, upper-right, upper-left.
struct QuadTexCoords {
    float u[4] = {0, 1, 1, 0};
    float v[4] = {1, 1, 0, 0};
};

// rect: the frame in texture pixels, origin at the image's top-left, x right, y down; its size
// is the frame's size as displayed. A rotated frame occupies rect.height × rect.width pixels of
// the atlas from rect.origin (stored turned 90° clockwise: the picture's left edge runs along
// the region's top edge, its lower-left corner at the region's top-left).
QuadTexCoords quadTexCoords(const Texture2D& texture, const Rect& rect, bool rotated);

class SpriteFrame : public Ref {
public:
    // rect in texture pixels (see quadTexCoords; for a rotated frame the size is the upright
    // frame's size), offset of the trimmed rect's centre from the original's centre (points,
    // y up), original size (zero means the rect's size: an untrimmed frame). Null when the
    // texture is null.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    // The untrimmed size: what a sprite of this frame takes as its content size.
    const Size& getOriginalSize() const { return _originalSize; }
    // Where the trimmed rect sits inside the original size (content space, y up).
    Rect trimmedRectInContent() const;
    QuadTexCoords texCoords() const;

    ~SpriteFrame() override;

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace eng
