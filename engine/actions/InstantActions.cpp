/*
 * Performs one function call or one node change when ActionInstant::advanceTo() first reaches the
 * action after a start. The node is the _target of that moment, and every class here but CallFunc
 * does nothing when it is null.
 */
#include "engine/actions/InstantActions.h"

#include "engine/nodes/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) { return createRef<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    _fn = std::move(fn);
    return true;
}

void CallFunc::execute() {
    // An empty function is allowed: the action does nothing and still counts as done, so a
    // sequence moves on past it.
    if (!_fn) return;
    // A copy: the call may stop this action or drop the last reference to what it captured.
    auto fn = _fn;
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createRef<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    _fn = std::move(fn);
    return true;
}

void CallFuncN::execute() {
    if (!_fn || !_target) return;
    auto fn = _fn;
    fn(_target);
}

Show* Show::create() { return createRef<Show>(); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createRef<Hide>(); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createRef<RemoveSelf>(cleanup); }
void RemoveSelf::execute() {
    // Removal with cleanup can stop this action and the sequence around it, so _target must not be
    // used after this call.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) { return createRef<Place>(position); }
void Place::execute() {
    if (_target) _target->setPosition(_position);
}

} // namespace eng
