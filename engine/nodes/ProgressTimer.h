#pragma once
// Shows part of a sprite by a percentage.
//
// RADIAL: a wedge from the midpoint, swept clockwise from 12 o'clock like a clock's hand
// (anticlockwise with reverse direction); 25 % shows the upper-right quarter around the
// midpoint. BAR: a rectangle that grows from the midpoint along the axes whose bar change
// rate is 1 (an axis with rate 0 is shown whole): midpoint (0, y) with rate (1, 0) grows from
// the left edge. Percentages are kept within 0 to 100.
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setPercentage(float percent);
    float getPercentage() const { return _percentage; }
    // Normalised within the sprite's content box.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // Colour is the sprite's; the timer's opacity multiplies the sprite's.
    void setColor(const Color3B& c) override;

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;
    std::string describe() const override { return "ProgressTimer"; }

private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
};

} // namespace eng
