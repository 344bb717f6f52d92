#pragma once
// A rectangle of a texture, possibly rotated 90° clockwise in the atlas and trimmed.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // rect in texture pixels (for a rotated frame, the size is the unrotated frame's size),
    // offset of the trimmed rect's centre from the original's centre (y up), original size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    // The untrimmed size: what a sprite of this frame takes as its content size.
    const Size& getOriginalSize() const { return _originalSize; }

    ~SpriteFrame() override;

private:
    SpriteFrame() = default;
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace eng
