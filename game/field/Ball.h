#pragma once
// A ball: a sprite in the selected skin with a frictionless, fully elastic circle body that
// ignores gravity. Its launch speed grows with the level: every launch has |vx · vy| = K for
// the level's K, with |vx| drawn from 200 to 800 points per second.
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

struct PlayMode;

class Ball : public eng::Sprite {
public:
    // `mode` is the mode the ball plays in (its size and look); null outside a game.
    static Ball* create(const eng::Vec2& p, const PlayMode* mode);
    bool init(const eng::Vec2& p, const PlayMode* mode);

    void setLife(int life) { _life = life; }
    int getLife() const { return _life; }

    // Classic's loss of a life: one life less; false when none is left. Otherwise a ball still
    // larger than 0.35 shrinks by 0.11.
    bool canContinue();
    // The other modes: one life less, true while some are left (no shrinking).
    bool canJustContinue();
    bool canTrioContinue();

    // The game's own stop (a level change, the wait for a video's answer, the game over):
    // keeps the body's velocity and stops the ball; start() gives it back. A pause's hold on
    // the ball is given up: the game's stop wins over a resume.
    void isStop();
    void start();
    // The pause overlay's stop and resume. A ball moving when the game is paused is stopped
    // and remembered as the pause's; the resume starts exactly those balls again, so a ball
    // the game had stopped stays still until the game itself starts it.
    void holdForPause();
    void releaseFromPause();
    bool isHeldByPause() const { return _heldByPause; }
    // Relaunches with a new random velocity for _runLevel.
    void isRun();
    void isTrioRun();

    // Creates and attaches the body and makes the first launch.
    void addBodySpr();
    void addTrioBodySpr();

    // The K of each launch (|vx · vy|) for a level, and the level a launch uses: levels past
    // 500 launch as level 3.
    static float launchK(int runLevel) { return static_cast<float>(runLevel * 10000 + 70000); }
    static float trioFirstLaunchK(int runLevel) { return static_cast<float>(runLevel * 5000 + 30000); }
    static float trioRelaunchK(int runLevel) { return static_cast<float>(runLevel * 10000 + 50000); }

    std::string describe() const override { return "Ball"; }

    float _halfWidth = 0, _halfHeight = 0;
    eng::Rect _boardRect;   // the level-1 board, without the visible origin
    int _life = 3;
    bool _alive = false;
    float _baseScale = 0.4f; // the mode's ball scale, restored when lives are refilled
    eng::Vec2 _velocity;     // last velocity given or saved
    bool _heldByPause = false; // stopped by a pause, to be started by its resume
    int _runLevel = 0;       // the level whose speed the next launch takes
    float _ballRatio = 0;

private:
    // Picks |vx| in [200, 800] with a random sign; the caller derives vy from K.
    static float randomHorizontalSpeed();
    void clampRunLevel();
    void attachBody();
    void launch(const eng::Vec2& velocity);
};
