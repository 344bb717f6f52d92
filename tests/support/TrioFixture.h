#pragma once
// A Trio game run frame by frame: the play field's set-up (store, null audio, generated
// assets), a game started as the menu starts it, and the moves a player makes: drag the slicer
// onto the board and let go. The balls can be held still where a test wants them, so it decides
// how they vote and which of them a cut leaves outside. The end-of-game hand-over goes to
// stand-ins that count what they were asked for and for which mode.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/GameDateManager.h"
#include "game/modes/TrioScene.h"
#include "tests/support/PlayModeFixture.h"

namespace testing_support {

class TrioFixture : public PlayModeFixture {
protected:
    // A new game (first game pending or not), run as the first scene, past the 0.5 s after
    // which the per-frame loop runs.
    TrioScene* startGame(bool firstGame = false);
    TrioScene* game() const { return TrioScene::getInstance(); }
    ClassicGame* playedMode() const override { return game(); }
    GameDateManager* store() const { return GameDateManager::getInstance(); }
    Ball* ball(std::size_t i) const;
    std::size_t ballCount() const { return game() ? game()->_balls.size() : 0; }

    // Keeps ball i still at p (no velocity).
    void holdBallAt(std::size_t i, const eng::Vec2& p);
    // Keeps the balls still at the points, one ball per point; balls beyond them leave.
    void holdBallsAt(const std::vector<eng::Vec2>& points);
    // Picks the slicer up at home, drags it so that it floats at p, and lets go there; the
    // frame of the release is run.
    void dragSlicerTo(const eng::Vec2& p);
    // Runs until the shared lives fall (at most `seconds`).
    bool runUntilHit(float seconds = 2);
    // A horizontal cut at y = 600 whose left bar runs into ball 0 resting just above it; the
    // other balls rest high on the board, out of the bars' way.
    void dropIntoABall();
    // A horizontal cut taking the share of the level's starting area from the bottom of the
    // (rectangular) board; every ball rests near the top.
    void cutShareFromBottom(double share);

    std::string livesText() const { return game()->_livesLabel->getString(); }
};

} // namespace testing_support
