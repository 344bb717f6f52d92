#pragma once
// A Classic game run frame by frame: the play field's set-up (store, null audio, generated
// assets), a game started as the menu starts it, and the moves a player makes: drag the slicer
// onto the board and let go, tap it, press a tool. The ball can be held still at a point so a
// test decides where it is when a cut is judged. The end-of-game hand-over goes to stand-ins
// that count what they were asked for.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"
#include "tests/support/PlayModeFixture.h"

namespace testing_support {

class ClassicFixture : public PlayModeFixture {
protected:
    // A new game (first game pending or not), run as the first scene, past the 0.5 s after
    // which the per-frame loop runs.
    ClassicGame* startGame(bool firstGame = false);
    ClassicGame* game() const { return ClassicGame::getInstance(); }
    ClassicGame* playedMode() const override { return game(); }
    GameDateManager* store() const { return GameDateManager::getInstance(); }

    // Keeps the ball still at p (no velocity).
    void holdBallAt(const eng::Vec2& p);
    // Picks the slicer up at home, drags it so that it floats at p, and lets go there; the
    // frame of the release is run.
    void dragSlicerTo(const eng::Vec2& p);
};

} // namespace testing_support
