/*
 * Collects the state of the running game into one JSON object. Registered writers sit in a single
 * list shared by the functions here; makeStateDump fills in the engine's keys from the Director,
 * then passes the same object to each writer in turn, and stateDumpText formats the result.
 */
#include "engine/core/StateDump.h"

#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"

namespace eng {

namespace {

struct NamedWriter {
    std::string name;
    StateDumpWriter writer;
};

// Built on first call, so writers can be registered even during static initialisation.
std::vector<NamedWriter>& writers() {
    static std::vector<NamedWriter> list;
    return list;
}

// Rounds to 1/100 of a point so that dumps stay readable and stable.
double tidy(double v) { return std::round(v * 100.0) / 100.0; }

bool isGenericName(const std::string& n) {
    return n == "Node" || n == "Layer" || n == "LayerColor" || n == "Sprite" || n == "Label" || n == "Menu" ||
           n == "DrawNode" || n == "Scene" || n.empty();
}

} // namespace

void addStateDumpWriter(const std::string& name, StateDumpWriter writer) {
    for (auto& w : writers()) {
        if (w.name == name) {
            // Replacing in place keeps the writer's position in the order.
            w.writer = std::move(writer);
            return;
        }
    }
    writers().push_back({name, std::move(writer)});
}

void removeStateDumpWriter(const std::string& name) {
    auto& list = writers();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name == name) {
            list.erase(it);
            return;
        }
    }
}

std::string runningScreenName() {
    Director* d = Director::getInstance();
    Scene* scene = d->getRunningScene();
    if (!scene) return "none";
    // Tested before the children, so every kind of transition gets the same name.
    if (dynamic_cast<TransitionScene*>(scene)) return "Transition";
    for (Node* child : scene->getChildren()) {
        std::string n = child->describe();
        // Plain engine nodes say nothing about the screen; the first child with a name of its own
        // wins, else the scene's own description.
        if (!isGenericName(n)) return n;
    }
    return scene->describe();
}

nlohmann::json makeStateDump() {
    Director* d = Director::getInstance();
    nlohmann::json dump;
    dump["frame"] = d->getTotalFrames();
    dump["scene"] = runningScreenName();
    dump["paused"] = d->isPaused();
    dump["visible"] = {{"origin", {tidy(d->getVisibleOrigin().x), tidy(d->getVisibleOrigin().y)}},
                       {"size", {tidy(d->getVisibleSize().width), tidy(d->getVisibleSize().height)}}};
    dump["frameSize"] = {d->getFrameSize().width, d->getFrameSize().height};
    // Writers run last, so one that sets an engine key replaces its value. The list is walked
    // directly: a writer must not add or remove writers.
    for (auto& w : writers()) w.writer(dump);
    return dump;
}

std::string stateDumpText() { return makeStateDump().dump(2) + "\n"; }

} // namespace eng
