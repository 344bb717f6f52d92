#pragma once
// Runs the actions of every node, target by target in the order targets got their first
// action, each target's actions in the order they were run. Actions may be run, stopped or
// have their node removed from inside an action's step (a call in a sequence); an action run
// during the pass takes its first step in the next one.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target. `paused` applies when the target has no
    // running action yet; afterwards the target's pause state holds. An action that is already
    // running is refused with a logged warning.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first running action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Director: a frame starts. An action run during a frame first steps with time 0 if its
    // frame's pass is still to come, else in the next frame; one run between frames takes
    // the next frame's dt.
    void beginFrame() { ++_frame; }

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null where an action was removed during a pass
        bool paused = false;
        bool dead = false;
    };
    struct Running {
        Element* element;
        Action* action;
    };
    Element* find(const Node* target) const;
    void detach(Element* e, std::size_t index);
    void compact();

    std::vector<Element*> _elements;  // in the order targets got their first action
    std::unordered_map<const Node*, Element*> _index;
    std::vector<Running> _pass;
    uint64_t _frame = 0;  // the frame running, or the last one run
    bool _updating = false;
    bool _needsSweep = false;  // something was removed since the last sweep
};

} // namespace eng
