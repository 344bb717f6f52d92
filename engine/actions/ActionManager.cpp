/*
 * Keeps a list entry per target with the actions running on it, found by node through the index,
 * and steps them in update(). Removal has two stages: detach() empties the slot, then stops and
 * releases the action at once, while compact() later closes the gaps and deletes dead entries.
 * During a pass that second stage waits for the end, which lets a step add, stop or remove
 * actions. The frame number from beginFrame() decides whether a first step gets zero time or dt.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* e : _elements) delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->_managed) {
        logWarning("runAction: this action is already running; run a new one instead");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        _elements.push_back(e);
        _index.emplace(target, e);
    }
    // This reference is given back by detach(). The action is listed and stamped before it starts,
    // so code run from startWithTarget() can already find or stop it here.
    action->retain();
    action->_managed = true;
    action->_frameAdded = _frame;
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element* e, std::size_t index) {
    Action* a = e->actions[index];
    if (!a) return;
    // Slot and flag are cleared before stop(), so a nested removal of the same action finds
    // nothing to do and cannot release it twice. The slot is nulled, not erased, which keeps the
    // indexes of the calling loops valid.
    e->actions[index] = nullptr;
    _needsSweep = true;
    a->_managed = false;
    a->stop();
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_managed) return;
    for (Element* e : _elements) {
        if (e->dead) continue;
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) {
            detach(e, static_cast<std::size_t>(it - e->actions.begin()));
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            detach(e, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) detach(e, i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Taken out of the index before the actions stop: an action run on this node from inside a
    // stop() then gets a fresh entry instead of joining this one, which the sweep deletes.
    _index.erase(target);
    e->dead = true;
    _needsSweep = true;
    for (std::size_t i = 0; i < e->actions.size(); ++i) detach(e, i);
}

void ActionManager::removeAllActions() {
    for (Element* e : _elements) {
        if (e->dead) continue;
        e->dead = true;
        for (std::size_t i = 0; i < e->actions.size(); ++i) detach(e, i);
    }
    _index.clear();
    _needsSweep = true;
    // During a pass the snapshot still points at these entries, so deleting them has to wait for
    // the end of update().
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& [target, e] : _index) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // A target without an entry has nowhere to keep the state, so the call is not remembered; a
    // later addAction() goes by its own paused argument.
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    _updating = true;
    // Walk a snapshot: whatever a step runs, stops or removes, the entries stay valid (each
    // action is retained here, elements live until the sweep).
    _pass.clear();
    for (Element* e : _elements) {
        if (e->dead || e->paused) continue;
        for (Action* a : e->actions) {
            if (!a) continue;
            a->retain();
            _pass.push_back({e, a});
        }
    }
    for (const Running& r : _pass) {
        Action* a = r.action;
        Element* e = r.element;
        // An earlier step of this pass may have stopped this action, paused its target or run the
        // action on another node. It is then passed over, and just the snapshot's reference is
        // released below.
        if (a->_managed && !e->dead && !e->paused && a->getTarget() == e->target) {
            Node* target = e->target;
            target->retain();  // a step may remove the node from its parent
            // An action run in frame 7 before the pass steps with 0 in frame 7 and with dt in
            // frame 8. Run after its node's snapshot was taken, it is first stepped in frame 8,
            // with dt.
            a->step(a->_frameAdded == _frame ? 0.0f : dt);
            // The step may itself have removed the action, in which case _managed is already false
            // and there is nothing left to detach.
            if (a->_managed && a->isDone()) {
                auto it = std::find(e->actions.begin(), e->actions.end(), a);
                if (it != e->actions.end()) detach(e, static_cast<std::size_t>(it - e->actions.begin()));
            }
            target->release();
        }
        a->release();
    }
    _pass.clear();
    _updating = false;
    compact();
}

// Removed actions leave null slots and emptied targets stay listed until here; everything
// that reads the lists skips them, so removal outside a pass costs no sweep.
void ActionManager::compact() {
    if (!_needsSweep) return;
    _needsSweep = false;
    for (Element* e : _elements) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        // An entry whose last action ended leaves the index here, and its pause state goes with
        // it. One already marked dead left the index earlier; erasing by its target again could
        // drop a newer entry of the same node.
        if (e->actions.empty() && !e->dead) {
            e->dead = true;
            _index.erase(e->target);
        }
    }
    auto sweep = [](Element* e) {
        if (!e->dead) return false;
        delete e;
        return true;
    };
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(), sweep), _elements.end());
}

} // namespace eng
