#pragma once
// State dumps: one JSON object describing the running game, for tests, replays and bug
// reports. The engine writes its own part (frame, scene, paused, visible area); the game adds
// sections by registering writers. Keys come out sorted, so the same state gives the same text.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using StateDumpWriter = std::function<void(nlohmann::json& dump)>;

// Adds (or replaces, by name) a writer that adds its keys to every dump.
void addStateDumpWriter(const std::string& name, StateDumpWriter writer);
void removeStateDumpWriter(const std::string& name);

// The engine's part and every writer's, in the order the writers were added.
nlohmann::json makeStateDump();
// The dump as text: two-space indented, trailing newline.
std::string stateDumpText();

// The name a dump gives the running screen: the class of the scene's main layer
// ("ClassicGame", "LoadingScene"), or "Transition" while scenes fade over.
std::string runningScreenName();

} // namespace eng
