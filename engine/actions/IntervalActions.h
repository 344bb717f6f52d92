#pragma once
// Actions that last a while: moves, scales, turns, fades, waits and progress.
// Each takes its starting value from the node when it starts, so in a sequence a part starts
// from where the parts before it left the node.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    Vec2 _start, _end;
};

// Moves by an offset. Several moves (or a move and the node's own motion) add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    Vec2 _delta, _start, _previous;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

protected:
    float _factorX = 1, _factorY = 1;
};

// Turns the shorter way round to the angle (degrees, clockwise) and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    float _start = 0, _diff = 0, _end = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    float _start = 0, _delta = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    uint8_t _from = 255, _to = 255;
};

// To full opacity from whatever the node has.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// To zero opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

// Runs a ProgressTimer's percentage from its value at the start to the given one. On a node
// that is not a progress timer it does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;
    float _from = 0, _to = 0;
};

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;

protected:
    float _fixedFrom = 0;
};

} // namespace eng
