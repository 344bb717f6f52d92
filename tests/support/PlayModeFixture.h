#pragma once
// What every play mode's fixture shares on top of the play field: the end-of-game hand-over
// goes to stand-ins that count what they were asked for and for which mode, a ball can be held
// still, a slicer dragged the way a finger drags it, and the frames run until a cut ends or a
// slicer is ready again. Every mode builds on Classic's game, so the shared moves work on it.
#include <string>

#include "engine/base/Geometry.h"
#include "game/modes/ClassicGame.h"
#include "tests/support/PlayFieldFixture.h"

namespace testing_support {

// What the quick tool paints the slicer and its cut bars.
inline const eng::Color3B kQuickGreen(100, 200, 50);

class PlayModeFixture : public PlayFieldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The mode's game being played.
    virtual ClassicGame* playedMode() const = 0;

    // The first ball (the one that decides the side of every cut); null when there is none.
    Ball* ball() const;
    // Gives the mode's slicer a kind (and the look of it) and whether it can spin. A mode with
    // several slicers gives one of them its kind with its own giveSlicer.
    void giveSlicer(int kind, bool canSpin = false);

    // Keeps the ball still at p (no velocity).
    static void holdStill(Ball* ball, const eng::Vec2& p);
    // Where the finger is when the slicer floats at p above it.
    static eng::Vec2 fingerFor(const CuttingSprite* slicer, const eng::Vec2& p);
    // Picks the slicer up at home and drags it so that it floats over p, still held; answers
    // the finger's point.
    eng::Vec2 carrySlicer(CuttingSprite* slicer, const eng::Vec2& home, const eng::Vec2& p);
    // Lets the carried slicer go at the finger with it at p; the frame of the release is run.
    void releaseSlicer(CuttingSprite* slicer, const eng::Vec2& p, const eng::Vec2& finger);

    // Runs frames until the cut is no longer in progress (at most `seconds`), then one more
    // so the end-of-cut calls have run. False when the cut was still going.
    bool runUntilCutEnds(float seconds = 3);
    // Runs until a slicer may be picked up again (at most `seconds`).
    bool runUntilReady(float seconds = 5);
    // The board's bounding box.
    eng::Rect board() const;
    // A touch down at `at`, a move by `by` and the release there, as a try to pick up what
    // stands at `at` and drop it; two frames run after the release.
    void tryToDrag(const eng::Vec2& at, const eng::Vec2& by);
    // The running scene's name; empty when none runs.
    std::string runningSceneName() const;

    // Stand-ins for the menus' extra-life offer and end-of-game screen.
    int offersMade = 0;
    int endScreensMade = 0;
    bool offerAvailable = true;
    PieceList lastOutlines;
    GAME_MODE offerMode = MODE_NONE;
    GAME_MODE endMode = MODE_NONE;
};

} // namespace testing_support
