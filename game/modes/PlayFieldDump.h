#pragma once
// The play field's part of a state dump, shared by the modes: the HUD's texts, the board
// (outline, area, the area the level started with), the balls and the slicers.
#include <nlohmann/json.hpp>

class CuttingSprite;
class GameScene;
struct PlayFieldView;
struct SlicerView;

// Adds "hud", "board" and "balls".
void writePlayField(const GameScene& scene, nlohmann::json& dump);
void writePlayField(const PlayFieldView& view, nlohmann::json& dump);
// {"position", "kind", "canSpin", "height", "quick", "visible"} of one slicer.
nlohmann::json slicerDump(const CuttingSprite& slicer);
nlohmann::json slicerDump(const SlicerView& slicer);
