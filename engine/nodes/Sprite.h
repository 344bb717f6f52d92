#pragma once
// A picture: a texture, or a rectangle of one, or a sprite frame of an atlas (stored rotated
// or trimmed as the packer left it; the sprite always shows it upright at its original size).
// A missing file or frame gives no sprite (create returns null) and a logged warning.
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrame.h"

namespace eng {

class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite: no texture, nothing drawn, until one is set.
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    Sprite();
    ~Sprite() override;
    // The init functions set the picture only; position, scale and the rest are left as set.
    bool init() override;
    virtual bool initWithFile(const std::string& imageFile);
    virtual bool initWithFile(const std::string& imageFile, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // Shows this rectangle (texture pixels, top-left origin) of the texture, upright and
    // untrimmed; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current picture (and logs a warning) when the name is unknown.
    bool setSpriteFrame(const std::string& frameName);
    // The frame shown: the one set, or one made from the texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    // Where the picture lies in content space (a trimmed frame covers part of the content)
    // and the texture coordinates of its corners (lower-left, lower-right, upper-right,
    // upper-left).
    const Rect& getQuadRect() const { return _quadRect; }
    const QuadTexCoords& getQuadTexCoords() const { return _texCoords; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;
    std::string describe() const override { return "Sprite"; }

protected:
    void showFrame(SpriteFrame* frame);

    RefPtr<Texture2D> _texture;
    mutable RefPtr<SpriteFrame> _frame;
    Rect _rect;
    bool _rectRotated = false;
    Rect _quadRect;
    QuadTexCoords _texCoords;
    bool _flippedX = false, _flippedY = false;
    BlendMode _blend = BlendMode::Alpha;
};

} // namespace eng
