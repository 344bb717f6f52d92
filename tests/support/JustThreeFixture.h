#pragma once
// A Just-three game run frame by frame: the play field's set-up (store, null audio, generated
// assets), a game started as the menu starts it, and the moves a player makes with one of the
// three slicers: drag it onto the board and let go, tap it, press a tool. The ball can be held
// still at a point so a test decides where it is when a cut is judged. The end-of-game
// hand-over goes to stand-ins that count what they were asked for.
#include "engine/base/Geometry.h"
#include "game/data/GameDateManager.h"
#include "game/modes/JustThreeScene.h"
#include "tests/support/PlayModeFixture.h"

namespace testing_support {

class JustThreeFixture : public PlayModeFixture {
protected:
    // A new game, run as the first scene, past the 0.5 s after which the per-frame loop runs.
    JustThreeScene* startGame();
    JustThreeScene* game() const { return JustThreeScene::getInstance(); }
    ClassicGame* playedMode() const override { return game(); }
    GameDateManager* store() const { return GameDateManager::getInstance(); }
    CuttingSprite* slicer(int i) const { return game()->_slicers.at(static_cast<std::size_t>(i)).slicer; }
    bool alive(int i) const { return game()->_slicers.at(static_cast<std::size_t>(i)).alive; }
    eng::Vec2 home(int i) const { return game()->_slicerHomes.at(static_cast<std::size_t>(i)); }

    // Keeps the ball still at p (no velocity).
    void holdBallAt(const eng::Vec2& p);
    // Gives slicer i a kind and the look of it.
    void giveSlicer(int i, int kind);
    // Picks slicer i up at its home, drags it so that it floats at p, and lets go there; the
    // frame of the release is run.
    void dragSlicerTo(int i, const eng::Vec2& p);
    // A touch that starts on slicer i's home and ends `offset` away from it.
    void touchAndRelease(int i, const eng::Vec2& offset);
    // A horizontal cut with slicer i that takes the share of the level's starting area from the
    // bottom of the (rectangular) board; the ball rests near the top left.
    void cutShareFromBottom(int i, float share);
    // A horizontal cut with slicer i at y = 600 whose left bar runs into the ball resting just
    // above it.
    void dropIntoTheBall(int i);
};

} // namespace testing_support
