/*
 * Changes a node's position, scale, rotation, opacity or progress over a span of time. For each
 * action, init keeps the end value or offset and hands the duration to the base class,
 * startWithTarget reads the node's current value, and update turns the fraction t into a value and
 * writes it to the node. The start must therefore run before the first update, and starting again
 * measures from wherever the node is then. DelayTime changes nothing and only takes up time.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"
#include "engine/nodes/ProgressTimer.h"

namespace eng {

// --- MoveTo ------------------------------------------------------------------------------
MoveTo* MoveTo::create(float duration, const Vec2& position) { return createRef<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target) return;
    // At the end the stored position is written as it is, because start + (end - start) can miss
    // it by a rounding error.
    _target->setPosition(t >= 1 ? _end : _start + (_end - _start) * t);
}

// --- MoveBy ------------------------------------------------------------------------------
MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createRef<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

// Say a move of 100 from 0 has put the node at 50 and something else pushes it to 60. The next
// update, at t = 0.6, shifts _start by 10 and places the node at 10 + 60 = 70, so the push
// survives.
void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever else moved the node since the last step is kept: the offsets add up.
    _start += _target->getPosition() - _previous;
    Vec2 p = _start + _delta * t;
    _target->setPosition(p);
    // Must equal what was just written, or the next update would take this action's own step for
    // outside motion.
    _previous = p;
}

// --- ScaleTo / ScaleBy ---------------------------------------------------------------------
ScaleTo* ScaleTo::create(float duration, float scale) { return createRef<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    if (t >= 1) _target->setScale(_endX, _endY);
    else _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

// The inherited init stores the factors as if they were end scales; startWithTarget replaces those
// once the node's scale is known. The factors are kept apart so that each start can work out the
// end afresh.
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    ScaleBy* a = createRef<ScaleBy>(duration, factorX, factorY);
    if (a) {
        a->_factorX = factorX;
        a->_factorY = factorY;
    }
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, since it reads the start scale multiplied below: a node at 2 with factor
    // 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

// --- RotateTo / RotateBy -------------------------------------------------------------------
RotateTo* RotateTo::create(float duration, float degrees) { return createRef<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    _end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // Brings the turn into -180 to 180. From 350 to 10 the difference is -340, which becomes 20,
    // so the node turns on through 360 instead of back.
    float diff = std::fmod(_end - _start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    _diff = diff;
}

void RotateTo::update(float t) {
    if (!_target) return;
    // The running angle may end whole turns away from the target, such as 370 for 10, so the last
    // step writes the requested angle itself.
    _target->setRotation(t >= 1 ? _end : _start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createRef<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    _delta = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // The offset is not wrapped, so 720 makes two full turns. Each step is measured from the start
    // angle, so unlike MoveBy it overwrites rotation set by others meanwhile.
    if (_target) _target->setRotation(_start + _delta * t);
}

// --- fades --------------------------------------------------------------------------------
FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    float v = _from + (static_cast<float>(_to) - _from) * t;
    // The clamp keeps the cast to a byte in range if t falls outside 0 to 1. Halfway from 255 to 0
    // gives 127.5, which rounds to 128.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

FadeIn* FadeIn::create(float duration) { return createRef<FadeIn>(duration, static_cast<uint8_t>(255)); }
FadeOut* FadeOut::create(float duration) { return createRef<FadeOut>(duration, static_cast<uint8_t>(0)); }

DelayTime* DelayTime::create(float duration) { return createRef<DelayTime>(duration); }

// --- progress -----------------------------------------------------------------------------
ProgressTo* ProgressTo::create(float duration, float percent) { return createRef<ProgressTo>(duration, percent); }

bool ProgressTo::init(float duration, float percent) {
    _to = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // The 0 is a mere filler for other nodes, as update makes the same cast and then writes
    // nothing.
    _from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    ProgressFromTo* a = createRef<ProgressFromTo>(duration, toPercent);
    if (a) a->_fixedFrom = fromPercent;
    return a;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Has to follow the base start, which sets _from to the timer's current percentage. A timer at
    // 40 told to run from 0 to 100 thus jumps back to 0.
    _from = _fixedFrom;
}

} // namespace eng
