#pragma once
// A Trio game: three balls bounce on the board at once and share one stock of lives. The balls
// vote on the side of every cut, and the piece most of them are on stays; a ball left outside
// the board by a cut bursts and leaves the game, and every third ball lost that way gives a
// life. A level is complete at 45 % of its area, and every new level fills the board up to
// three balls again. There is no tutorial.
//
// Everything else is a Classic game (the slicer, the tools, the cut, the zoom, the once-only
// end), so the game is built on Classic's steps and replaces only those that differ: the
// set-up, the side judge, the hit test and a lost life, the end of a cut, the level decision,
// the balls' part of a level change, the bonus steps, the game over and the continue.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/ModeInstance.h"

namespace eng {
class Scene;
}

class TrioScene : public ClassicGame, public ModeInstance<TrioScene> {
public:
    // A scene with a physics world holding a new Trio game; null when it cannot be built.
    static eng::Scene* CreateScene();
    static TrioScene* create();
    // This mode's one game (not Classic's, which it also is).
    using ModeInstance<TrioScene>::getInstance;
    using ModeInstance<TrioScene>::DestorySelf;

    TrioScene();
    ~TrioScene() override;

    // --- set-up and the balls ------------------------------------------------------------------
    bool init() override;
    // Fills the board up to three balls: at the screen's centre when there are none, else all
    // where the last ball is; then every ball carries the shared lives.
    void addBallS();
    // Every ball travels by v in 0.6 s (with the zoomed piece).
    void moveBalls(const eng::Vec2& v);
    // Every ball is relaunched at this level's Trio speed.
    void runBalls();
    // The ball at index i leaves the board and the list.
    void removeBalls(int i);
    // Every ball outside the board after a cut bursts at its place, leaves, and counts a bonus
    // step.
    void isRemoveBalls();
    // Every ball carries the shared lives.
    void giveBallsLives();

    // --- the loop, the cut and the level -------------------------------------------------------
    // The balls' vote on the side of the pending cut.
    void judgeDirection(float dt) override;
    // The first ball in the list that touches a growing bar is the one that hit.
    bool isCollsion() override;
    void onBallHit() override;
    void ballCollsion(float dt) override;
    void cutFinished() override;
    void isBeyongHalfArea() override;
    // The level is complete: the balls stop at once, the strip fills, the dots fly, the piece
    // is zoomed up. The share is kept in double precision so the strip ends exactly full.
    void completeLevel(double removed);
    void appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label, CuttingSprite* slicer) override;
    void followZoom(const eng::Vec2& v) override { moveBalls(v); }

    // --- bonus steps and the end of the game ---------------------------------------------------
    // Bonus steps come from balls cut off the board, never from the size of a cut.
    void setExtraSpr(float) override {}
    // One bonus step for a ball cut off.
    void setExtraSpr();
    void bonusLife() override;
    void gameOver() override;
    void extraLife_Resume() override;
    GAME_MODE gameMode() const override { return MODE_TRIO; }

    // --- dumps ---------------------------------------------------------------------------------
    void writeDump(nlohmann::json& dump) const override;

    // --- constants -----------------------------------------------------------------------------
    static constexpr int kStartLives = 3;

    // --- state ---------------------------------------------------------------------------------
    int _lives = kStartLives;
    int _hitBall = 0;  // the ball that touched a growing cut, or the last one cut off

    template <typename T, typename... Args>
    friend T* eng::createRef(Args&&... args);

private:
    std::vector<eng::Vec2> ballPositions() const;
    // The balls' lost lives: the burst at a ball that leaves, in the direction it was going.
    void burstAt(const Ball* ball, const eng::Vec2& velocity);
};
