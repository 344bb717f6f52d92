#pragma once
// A player that plays whole games by itself through the same input path as a person: it picks
// the slicer up, drags it, releases it at a chosen point, taps it to turn it, buys the tools,
// answers the extra-life offer and replays from the end screen. Each frame it reads the game's
// state straight from its objects (GameView), checks the board's invariants on it, and
// decides the touches of this frame.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/BoardInvariants.h"
#include "desktop/GameView.h"
#include "engine/base/Geometry.h"

namespace slicefield {

struct GameReport {
    std::string mode;
    int level = 0;        // the highest level reached
    int cuts = 0;         // cuts that removed a piece
    int livesLost = 0;    // cuts the ball touched while they grew
    long frames = 0;
    long refs = 0;        // live engine objects early in the game (level 1, scene settled)
    double rssMiB = 0;    // resident memory at the end of the game
    std::vector<std::string> broken;  // invariants broken, "frame N: what"
};

class Autoplayer {
public:
    // `games`: how many games to play before finishing; `out` gets one line per game.
    Autoplayer(int games, std::FILE* out);

    // Before a frame: reads the state the last frame left, checks it, and dispatches this
    // frame's input.
    void beforeFrame();
    // True once the games are played, or the game stopped making progress.
    bool finished() const { return _finished; }
    // 0 when every invariant held in every game, else 1.
    int exitStatus() const;
    // The summary line after the last game (levels per mode, frames, failures).
    void printSummary() const;
    const std::vector<GameReport>& reports() const { return _reports; }
    // The frame before the first broken invariant (the state the autoplayer read, in the
    // dump's words) and that frame's whole dump (null when all held), for a bug report.
    const nlohmann::json& firstFailure() const { return _firstFailure; }

private:
    enum class Hand { Free, Turning, Holding, Waiting };

    void observe(const GameView& view);
    void playFrame(const GameView& view);
    void keepAsPrevious(GameView&& view);
    // Lets go of the held slicer where it drops at `drop`, and waits for the cut it starts.
    void releaseAt(const eng::Vec2& drop, double area, long level);
    void answerOffer();
    void leaveEndScreen();
    void endGame();
    void fail(const std::string& what);

    int _gamesWanted;
    std::FILE* _out;
    BoardInvariants _invariants;
    GameView _previous;  // what the last frame read
    bool _hasPrevious = false;
    nlohmann::json _firstFailure;
    std::vector<GameReport> _reports;
    GameReport _game;
    bool _inGame = false;
    bool _finished = false;
    long _frame = 0;
    std::string _scene;
    long _sceneFrames = 0;       // frames on the current screen
    long _transitionFrames = 0;  // frames of the fade in progress
    long _lastProgress = 0;      // frame of the last cut, level or screen change
    long _overlayFrames = 0;     // frames the extra-life offer has been up
    bool _offerAnswered = false;

    Hand _hand = Hand::Free;
    long _handFrames = 0;        // frames in the current hand state
    int _slicerIndex = 0;        // the slicer held (Just-three has three)
    int _turns = 0;              // taps given to the slicer since it came home
    long _idleFrames = 0;        // frames ready without a safe drop
    eng::Vec2 _touch;            // where the finger is while holding
    float _slicerLift = 0;       // the slicer floats this far above the finger
    double _areaAtDrop = 0;
    long _levelAtDrop = 0;
    long _cutEndedFrame = -1;    // a cut stopped growing here; did it remove a piece?
    bool _cutStarted = false;    // the game took the drop: a cut grew
    int _lastLevel = 0;
};

} // namespace slicefield
