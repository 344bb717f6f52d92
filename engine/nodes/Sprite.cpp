/*
 * Keeps a picture as a texture, a rectangle in it, the quad it covers in content space and the
 * quad's texture coordinates, and draws that quad. The picture is set in two ways: setTextureRect
 * works the quad out from a rectangle and centres it, while showFrame copies what a sprite frame
 * says. The create and init functions end in one of these, except for the empty sprite. The
 * texture must be stored before setTextureRect runs, because the coordinates are computed from it.
 * draw only reads the results, so a change to the picture must refresh them together.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {
// Shared by the create functions: init is a callable that runs the chosen init function. A sprite
// that fails is deleted directly, as it has not been autoreleased, and the caller gets null.
template <typename Init>
Sprite* makeSprite(Init init) {
    auto* s = new Sprite();
    if (init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}
} // namespace

Sprite* Sprite::create() { return makeSprite([](Sprite* s) { return s->init(); }); }
Sprite* Sprite::create(const std::string& f) { return makeSprite([&](Sprite* s) { return s->initWithFile(f); }); }
Sprite* Sprite::create(const std::string& f, const Rect& r) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(f, r); });
}
Sprite* Sprite::createWithTexture(Texture2D* t) { return makeSprite([&](Sprite* s) { return s->initWithTexture(t); }); }
Sprite* Sprite::createWithTexture(Texture2D* t, const Rect& r, bool rotated) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(t, r, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* f) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(f); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& n) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(n); });
}

// Set here and not in init, because the initWith functions do not call init.
Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }
Sprite::~Sprite() = default;

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* t = TextureCache::getInstance().addImage(imageFile);
    if (!t) return false;  // the cache has said why
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& imageFile, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance().addImage(imageFile);
    if (!t) return false;
    return initWithTexture(t, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        logWarning("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logWarning("Sprite: no texture");
        return false;
    }
    _texture = texture;
    _frame.reset();
    // With the rectangle's own size as the untrimmed size, the quad fills the content box.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("Sprite: no sprite frame");
        return false;
    }
    showFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!f) return false;  // the cache has logged the missing name
    return initWithSpriteFrame(f);
}

// Null removes the picture but keeps rectangle and size, so a later texture is shown through the
// same rectangle. A sprite whose rectangle is still empty takes the whole texture.
void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    _frame.reset();
    if (texture && _rect.size == Size::ZERO) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    else if (texture) setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rectangle's width and height are those of the upright picture, even when it is stored
// rotated. setTexture passes the sprite's own members in here by reference, so they must not take
// other values before the arguments have been used.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    _frame.reset();
    setContentSize(untrimmedSize);
    // The picture is centred in the content: 60 x 40 within 100 x 80 starts at (20, 20).
    _quadRect = Rect((untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2,
                     rect.size.width, rect.size.height);
    // Without a texture the coordinates wait; setTexture comes back here with the stored
    // rectangle.
    if (_texture) _texCoords = quadTexCoords(*_texture, rect, rotated);
}

// The frame must not be null; the callers check. The quad comes from the frame and not from
// setTextureRect, as a trimmed picture need not lie in the middle of its content.
void Sprite::showFrame(SpriteFrame* frame) {
    RefPtr<SpriteFrame> keep(frame);  // it may be the frame being replaced
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    setContentSize(frame->getOriginalSize());
    _quadRect = frame->trimmedRectInContent();
    _texCoords = frame->texCoords();
    _frame = frame;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("Sprite: no sprite frame to show");
        return;
    }
    showFrame(frame);
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!f) return false;
    showFrame(f);
    return true;
}

// Builds the frame on first request and keeps it, which is why _frame is mutable. Changes of
// texture or rectangle drop it, so it cannot describe an older picture. With neither frame nor
// texture the result is null.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_frame && _texture) {
        // The offset runs from the content's centre to the picture's: a quad of 60 x 40 at (10,
        // 20) in 100 x 80 has its centre at (40, 40), which gives (-10, 0).
        Vec2 offset(_quadRect.getMidX() - _contentSize.width / 2, _quadRect.getMidY() - _contentSize.height / 2);
        _frame = SpriteFrame::create(_texture.get(), _rect, _rectRotated, offset, _contentSize);
    }
    return _frame.get();
}

// Compares texture, rectangle and rotation, not the pointer, so another frame object for the same
// picture also counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == _texture.get() && frame->getRect() == _rect && frame->isRotated() == _rectRotated;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t, uint8_t displayedOpacity) {
    if (!_texture || displayedOpacity == 0 || _quadRect.size.width <= 0 || _quadRect.size.height <= 0) return;
    float x0 = _quadRect.getMinX(), x1 = _quadRect.getMaxX();
    float y0 = _quadRect.getMinY(), y1 = _quadRect.getMaxY();
    // A flip mirrors the picture within the content box (a trimmed frame's offset with it).
    if (_flippedX) {
        // In a content width of 100, a quad from 10 to 70 becomes 90 to 30. The ends stay swapped
        // on purpose: each corner keeps its texture coordinates, and that mirrors the picture.
        x0 = _contentSize.width - x0;
        x1 = _contentSize.width - x1;
    }
    if (_flippedY) {
        y0 = _contentSize.height - y0;
        y1 = _contentSize.height - y1;
    }
    // Lower-left, lower-right, upper-right, upper-left: the order of the texture coordinates,
    // which are matched by index below.
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Color4B c(_color, displayedOpacity);
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].pos = t.apply(corners[i]);
        quad[i].color = c;
        quad[i].u = _texCoords.u[i];
        quad[i].v = _texCoords.v[i];
    }
    renderer.addQuad(_texture.get(), _blend, quad);
}

} // namespace eng
