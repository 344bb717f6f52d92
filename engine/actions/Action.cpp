/*
 * Turns elapsed seconds into the fraction handed to update(), and lets an instant action execute
 * once per start.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::advanceTo(double seconds) {
    _elapsed = seconds;
    float t = 1;
    // With a duration of 0.5, 0.25 s gives 0.5 and 0.499995 s already gives 1; a zero duration
    // never reaches the division.
    if (_duration > 0 && seconds + kActionTimeSlack < _duration)
        t = static_cast<float>(std::clamp(seconds / _duration, 0.0, 1.0));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::advanceTo(double) {
    if (_done) return;
    _done = true;
    execute();
}

} // namespace eng
