#pragma once
// The menus' part of a state dump: the overlays shown over the running screen, top-most last
// ("overlays": ["PausedLayer"]), and on the main menu the carousel's page
// ("carousel": {"page": -1}).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Adds the writer to every later dump (once; later calls change nothing).
void registerOverlayDump();

// The overlays of the running scene in drawing order: every modal layer that sits on top of
// a screen rather than being one.
std::vector<std::string> shownOverlays();
void writeOverlayDump(nlohmann::json& dump);
