#pragma once
// A Ten-second game run frame by frame: the play field's set-up (store, null audio, generated
// assets), a game started as the menu starts it, and the moves a player makes: drag the slicer
// onto the board and let go, tap it. The ball can be held still at a point so a test decides
// where it is when a cut grows. The end-of-game hand-over goes to stand-ins that count what they
// were asked for and for which mode.
#include <string>

#include "engine/base/Geometry.h"
#include "game/data/GameDateManager.h"
#include "game/modes/TenSecondScene.h"
#include "tests/support/PlayModeFixture.h"

namespace testing_support {

class TenSecondFixture : public PlayModeFixture {
protected:
    // A new game, run as the first scene for `seconds` (by default past the 0.5 s after which
    // the per-frame loop runs and the clock has ticked once).
    TenSecondScene* startGame(float seconds = 0.6f);
    TenSecondScene* game() const { return TenSecondScene::getInstance(); }
    ClassicGame* playedMode() const override { return game(); }
    GameDateManager* store() const { return GameDateManager::getInstance(); }
    // What the clock's label shows.
    std::string clock() const { return game()->_livesLabel->getString(); }
    eng::Node* device() const { return game()->getChildByTag(TenSecondScene::kTimeDeviceTag); }
    bool alarmOn() const { return device()->getActionByTag(TenSecondScene::kAlarmActionTag) != nullptr; }

    // Keeps the ball still at p (no velocity).
    void holdBallAt(const eng::Vec2& p);
    // Picks the slicer up at home, drags it so that it floats at p, and lets go there; the
    // frame of the release is run.
    void dragSlicerTo(const eng::Vec2& p);
    // Picks the slicer up and drags it over p, still held.
    void holdSlicerOver(const eng::Vec2& p);
    // A horizontal cut taking the share of the level's starting area from the bottom of the
    // (rectangular) board; the ball rests near the top left, out of the bars' way.
    void cutShareFromBottom(float share);
    // A horizontal cut at y = 600 whose left bar runs into the ball resting just above it.
    void dropIntoTheBall();
};

} // namespace testing_support
