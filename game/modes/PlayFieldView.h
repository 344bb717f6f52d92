#pragma once
// What is on the play field, read straight from a running game: the HUD's texts, the board,
// the balls and the slicers. The state dump writes it out as JSON; the autoplayer reads it as
// it is, every frame, without a dump.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class CuttingSprite;
class GameScene;

struct BallView {
    eng::Vec2 position, velocity;
    float scale = 1, radius = 0;
    int life = 0;
    bool visible = true;
};

struct SlicerView {
    eng::Vec2 position;
    int kind = 0;
    bool canSpin = false;
    float height = 0, scale = 1;
    bool quick = false, visible = true;
    bool alive = true;  // Just-three: the slicer has not been used up this level
};

struct PlayFieldView {
    std::string livesText, levelText, coinsText;
    std::vector<eng::Vec2> outline;
    double area = 0;  // measured strip by strip
    float levelStartArea = 0;
    std::vector<BallView> balls;
};

PlayFieldView viewPlayField(const GameScene& scene);
SlicerView viewSlicer(const CuttingSprite& slicer);

// What the autoplayer needs of the running play mode: its field, its slicers and the flags
// that say whether a slicer may be picked up and what the tools cost.
struct PlayModeView {
    PlayFieldView field;
    std::vector<SlicerView> slicers;
    bool cutInProgress = false;
    bool ready = false;  // the slicer may be picked up
    int quickPrice = 1 << 30, garbagePrice = 1 << 30;  // 1 << 30: the mode has no such tool
};

// The running play mode's view; false when no play mode is on the screen.
bool viewRunningPlayMode(PlayModeView& out);
