#pragma once
// One finger (or the mouse) on the screen. Locations are design points, the same space as
// node positions in a scene.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    explicit Touch(int id = 0) : _id(id) {}

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // Movement since the previous event of this touch.
    Vec2 getDelta() const { return _location - _previous; }

    void begin(const Vec2& p) { _start = _previous = _location = p; }
    void moveTo(const Vec2& p) {
        _previous = _location;
        _location = p;
    }

private:
    int _id;
    Vec2 _location, _previous, _start;
};

} // namespace eng
