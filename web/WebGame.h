#pragma once
// The game in the page: the same set-up as the desktop program (store, sound, host, first
// scene), driven by the browser's frame callback instead of a window loop.
//
// Game time passes in whole steps of exactly 1/60 s, as in headless runs; rendering follows the
// display. With ?clock=manual the page advances only when told to (step(n)), so a test or a
// replay decides exactly which step the screen shows. A script (from ?script= at start-up, or
// fed later through playScript) applies its lines at their steps, as a headless run does.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"
#include "desktop/HostOverlayView.h"
#include "desktop/ReplayRecorder.h"
#include "desktop/Script.h"
#include "desktop/SingleTouchInput.h"
#include "desktop/TouchMarkers.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/core/FixedStep.h"

namespace slicefield {

class WebGame {
public:
    // manualClock: only step() advances the game. With a replay the game plays it (its
    // header's seed, frame, language and store) and the viewer only watches; without one
    // every game is recorded in the replay format.
    WebGame(const Options& options, bool manualClock, std::optional<ScriptParse> replay = {});
    ~WebGame();

    // Opens the canvas's window and runs the first scene; false when there is no renderer.
    bool start(int cssWidth, int cssHeight);
    // The browser's frame callback.
    void displayFrame(double nowMs);
    // Runs n steps now (input first), drawing the last one. Returns the steps run so far.
    long step(int n);
    // Lines counted from the next step; a bad line gives its message and nothing is queued.
    std::string playScript(const std::string& text);
    // The page's canvas got a new CSS size (of the shape it started with): more or fewer
    // pixels for the same layout.
    void resize(int cssWidth, int cssHeight);
    // The page was hidden or shown again.
    void setVisible(bool visible);
    // The back gesture or button: the phone's back key.
    void pressBack();
    // The recording so far, ended with "quit" at the current step: a headless run of it ends
    // on this step with this step's dump. Empty while a replay plays.
    std::string replayText() const;
    // Draws the running scene as it stands (for a picture of the canvas).
    void drawNow();
    // The words the host's overlay shows now (the leaderboard strip, the video's card).
    std::vector<std::string> overlayTexts() const { return _overlay ? _overlay->texts() : std::vector<std::string>{}; }

    long steps() const { return _steps; }
    long displayFrames() const { return _displayFrames; }
    // Frames drawn and presented to the canvas (a frame with nothing new is not).
    long presentedFrames() const { return _renderer ? _renderer->framesPresented() : 0; }
    // The run reached --frames or a script's quit: the game stands still, the screen stays.
    bool finished() const { return _finished; }

private:
    // The game itself, replaying or recorded, for a canvas of these pixels.
    void startGame(int canvasPixelWidth, int canvasPixelHeight);
    void drawOverGame(eng::Renderer& r);
    void pollInput();
    void watchReplay(const SDL_Event& e);
    void play(ScriptCommand c);
    void touch(ScriptCommand::Kind kind, float x, float y);
    void applyDueScriptLines();
    // One step of game time, drawn or not; nothing once the run has finished.
    void runStep(bool draw);
    eng::Vec2 windowToDesign(float x, float y) const;
    // The start-up layout drawn over the canvas's pixels as they are now.
    void fitViewportToCanvas();

    Options _options;
    bool _manualClock;
    SDL_Window* _window = nullptr;
    std::unique_ptr<eng::SdlWindowRenderer> _renderer;
    std::unique_ptr<DesktopApp> _app;
    std::unique_ptr<HostOverlayView> _overlay;
    eng::FixedStepClock _clock{[this](float, bool draw) { runStep(draw); }};
    long _steps = 0, _displayFrames = 0;
    bool _finished = false, _visible = true;
    SingleTouchInput _touch;
    std::vector<ScriptCommand> _script;  // frames are absolute step numbers
    std::size_t _nextLine = 0;
    std::vector<std::string> _dumpsAfterStep;
    std::unique_ptr<ReplayRecorder> _recorder;
    std::optional<ScriptParse> _replay;
    TouchMarkers _markers;
    bool _replayPaused = false, _replayEnded = false;
};

} // namespace slicefield
