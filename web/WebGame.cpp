#include "web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/StateDump.h"
#include "web/WebHost.h"

namespace slicefield {

namespace {

bool writeDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << eng::stateDumpText();
    if (out) return true;
    eng::logWarning("page: cannot write the dump '%s'", path.c_str());
    return false;
}

} // namespace

WebGame::WebGame(const Options& options, bool manualClock, std::optional<ScriptParse> replay)
    : _options(options), _manualClock(manualClock), _replay(std::move(replay)) {}

WebGame::~WebGame() {
    eng::Director* director = eng::Director::getInstance();
    director->setAfterDrawHook(nullptr);
    director->setRenderer(nullptr);
    if (_app) _app->shutdown();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
}

bool WebGame::start(int cssWidth, int cssHeight) {
    // A finger is handled as the touch it is; SDL must not also turn it into a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "slicefield: cannot start the page's video (%s)\n", SDL_GetError());
        return false;
    }
    _window = SDL_CreateWindow("Slicefield", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, cssWidth, cssHeight,
                               SDL_WINDOW_ALLOW_HIGHDPI);
    // The browser's frame callback is the display's pace; the renderer needs no swap interval.
    _renderer = _window ? eng::SdlWindowRenderer::create(_window, false, false) : nullptr;
    if (!_renderer) {
        std::fprintf(stderr, "slicefield: no renderer for the page's canvas (%s)\n", SDL_GetError());
        return false;
    }
    if (!_options.scriptFile.empty()) {
        std::ifstream in(_options.scriptFile, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ScriptParse parsed = parseScript(text);
        if (!parsed.error.empty())
            eng::logWarning("page: the script is not played: %s", parsed.error.c_str());
        else
            _script = std::move(parsed.commands);
    }

    int pw, ph;
    _renderer->outputSize(pw, ph);
    _app = std::make_unique<DesktopApp>(
        _options, [](const DesktopHostOptions& o) { return std::unique_ptr<DesktopHost>(new WebHost(o)); });
    startGame(pw, ph);
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(_renderer.get());
    fitViewportToCanvas();
    _overlay = std::make_unique<HostOverlayView>(_app->host());
    director->setAfterDrawHook([this](eng::Renderer& r) { drawOverGame(r); });
    return true;
}

void WebGame::startGame(int canvasPixelWidth, int canvasPixelHeight) {
    if (_replay) {
        // A replay never touches the player's store, and lays its screens out for the frame it
        // was recorded in, whatever the canvas has.
        _app->useStartingStore(_replay->replay ? _replay->replay->store.value_or(StoreValues{}) : StoreValues{});
        _script = _replay->commands;
        _app->start(_options.width, _options.height);
        eng::log("replay: %zu lines at speed %g (a tap or the space bar pauses)", _script.size(), _options.speed);
        return;
    }
    _app->start(canvasPixelWidth, canvasPixelHeight);
    _recorder = std::make_unique<ReplayRecorder>(_app->replayHeader());
    _app->host().setAnswerListener([this](bool completed, int reward) {
        ScriptCommand c;
        c.kind = completed ? ScriptCommand::Kind::HostReward : ScriptCommand::Kind::HostVideoFailed;
        c.amount = reward;
        play(c);
    });
}

// The host's pictures; in a replay also the player's touches and, while paused, the sign.
void WebGame::drawOverGame(eng::Renderer& r) {
    _overlay->draw(r);
    if (!_replay) return;
    _markers.draw(r, _steps);
    eng::Director* d = eng::Director::getInstance();
    if (_replayPaused) TouchMarkers::drawPauseSign(r, d->getVisibleOrigin(), d->getVisibleSize());
}

// A person's input reaches the game as the line the recording keeps of it, so that a replay
// hands the game exactly the same numbers. A host's answer to a video is recorded the same way
// (it has already reached the game).
void WebGame::play(ScriptCommand c) {
    c.frame = _steps;
    c.x = designPointAsWritten(c.x);
    c.y = designPointAsWritten(c.y);
    if (_recorder) _recorder->record(c);
    if (c.kind != ScriptCommand::Kind::HostReward && c.kind != ScriptCommand::Kind::HostVideoFailed)
        _app->applyInput(c);
}

void WebGame::touch(ScriptCommand::Kind kind, float x, float y) {
    ScriptCommand c;
    c.kind = kind;
    const eng::Vec2 p = windowToDesign(x, y);
    c.x = p.x;
    c.y = p.y;
    play(c);
}

void WebGame::pressBack() {
    if (_finished || !_app || _replay) return;
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::KeyBack;
    play(c);
}

std::string WebGame::replayText() const { return _recorder ? _recorder->textEndingAt(_steps) : std::string(); }

void WebGame::drawNow() {
    if (!_renderer) return;
    // The picture is read from the canvas right after: it must be drawn even when unchanged.
    _renderer->invalidate();
    eng::Director::getInstance()->drawFrame();
}

// The canvas shows the visible area from its lower-left corner at the renderer's scale (the
// inverse of the renderer's own mapping), whatever its size now.
eng::Vec2 WebGame::windowToDesign(float x, float y) const {
    int ww, wh;
    SDL_GetWindowSize(_window, &ww, &wh);
    // The canvas has more pixels than CSS points on a high-density screen.
    const float px = ww > 0 ? x * static_cast<float>(_renderer->pixelWidth()) / ww : x;
    const float py = wh > 0 ? y * static_cast<float>(_renderer->pixelHeight()) / wh : y;
    const float scale = _renderer->viewportScale();
    const eng::Vec2& origin = _renderer->viewportOrigin();
    return eng::Vec2(origin.x + px / scale, origin.y + (static_cast<float>(_renderer->pixelHeight()) - py) / scale);
}

void WebGame::pollInput() {
    int ww, wh;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
            _renderer->deviceReset();  // a lost WebGL context: the textures are made again as they are drawn
            continue;
        }
        if (_replay) {
            watchReplay(e);  // a replay is watched: the viewer's touches are not the player's
            continue;
        }
        if (e.type == SDL_KEYUP) {
            if (isBackKey(e.key.keysym.sym)) pressBack();
            continue;
        }
        // The game has one touch: the first finger (or the mouse) down is it until it is
        // lifted; others are ignored, as a second finger on the phone is.
        if (const auto t = _touch.handle(e, ww, wh)) touch(t->kind, t->x, t->y);
    }
}

// A replay's viewer pauses and goes on with a tap, a click or the space bar.
void WebGame::watchReplay(const SDL_Event& e) {
    const bool toggle = e.type == SDL_FINGERUP || (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) ||
                        (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_SPACE);
    if (!toggle) return;
    _replayPaused = !_replayPaused;
    eng::log("replay: %s at frame %ld", _replayPaused ? "paused" : "goes on", _steps);
}

void WebGame::applyDueScriptLines() {
    while (_nextLine < _script.size() && _script[_nextLine].frame <= _steps) {
        const ScriptCommand& c = _script[_nextLine++];
        switch (c.kind) {
        case ScriptCommand::Kind::Quit: _finished = true; return;
        case ScriptCommand::Kind::Dump: _dumpsAfterStep.push_back(c.file); break;
        case ScriptCommand::Kind::Screenshot:
            eng::log("page: screenshot '%s' skipped: take it from the canvas", c.file.c_str());
            break;
        default:
            // What a script hands the game is part of the game's recording, as a person's input is.
            if (_replay) _markers.touched(c, _steps);
            if (_recorder) _recorder->record(c);
            _app->applyInput(c);
            break;
        }
    }
}

void WebGame::runStep(bool draw) {
    if (_finished) return;
    if (_options.frames >= 0 && _steps >= _options.frames) {
        _finished = true;
        return;
    }
    applyDueScriptLines();
    if (_finished) return;
    // The window's and headless runs' step. With no loader thread here, the images asked for
    // last step decode at its start, between steps, and reach their callbacks in this step.
    _app->step(draw);
    eng::Director* director = eng::Director::getInstance();
    // As in a headless run, a dump line shows the state at the end of its frame.
    for (const std::string& file : _dumpsAfterStep) writeDump(file);
    _dumpsAfterStep.clear();
    ++_steps;
    if (_recorder) _recorder->stepDone(_steps);
    if (_replay && _nextLine >= _script.size() && !_replayEnded) {
        _replayEnded = true;
        eng::log("replay: ended after %ld frames", _steps);
    }
    if (director->isEnding()) {
        // The quit dialog's yes: a page cannot close itself; it goes back to where the player
        // came from, or says thanks and offers another game.
        eng::log("page: the game has ended");
        _finished = true;
        if (_recorder) _recorder->finish(_steps);
        EM_ASM({ if (Module.slicefieldLeave) Module.slicefieldLeave(); });
    }
}

// Game time goes in whole steps of 1/60 s whatever the display's rate (the same clock as the
// desktop window's); a displayed frame draws once, after its last step.
void WebGame::displayFrame(double nowMs) {
    ++_displayFrames;
    if (_manualClock || _finished) return;
    pollInput();
    if (!_visible || !eng::Director::getInstance()->isAnimating() || _replayPaused) {
        _clock.restart();  // the time spent hidden or paused is not game time
        if (_replayPaused) eng::Director::getInstance()->drawFrame();  // the picture stands, with the pause sign
        return;
    }
    _clock.displayFrame(nowMs / 1000.0 * (_replay ? _options.speed : 1.0));
}

long WebGame::step(int n) {
    if (n > 0 && !_finished) {
        pollInput();
        for (int i = 0; i < n; ++i) runStep(i == n - 1);
    }
    return _steps;
}

std::string WebGame::playScript(const std::string& text) {
    ScriptParse parsed = parseScript(text);
    if (!parsed.error.empty()) {
        eng::logWarning("page: script not played: %s", parsed.error.c_str());
        return parsed.error;
    }
    // Fed while running: its frame 0 is the next step. What was still queued plays first.
    std::vector<ScriptCommand> rest(_script.begin() + static_cast<long>(_nextLine), _script.end());
    for (ScriptCommand& c : parsed.commands) {
        c.frame += _steps;
        rest.push_back(std::move(c));
    }
    std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    _script = std::move(rest);
    _nextLine = 0;
    return "";
}

// A phone's game keeps the shape it started with: turning the phone or resizing the window
// changes how many pixels the canvas has, never the layout. The director keeps its start-up
// frame (so every screen, built or still to come, and every dump stay as they were) and the
// renderer draws that visible area at the scale that fits the canvas's pixels.
void WebGame::resize(int cssWidth, int cssHeight) {
    if (!_window || cssWidth <= 0 || cssHeight <= 0) return;
    SDL_SetWindowSize(_window, cssWidth, cssHeight);
    fitViewportToCanvas();
}

void WebGame::fitViewportToCanvas() {
    int pw, ph;
    _renderer->outputSize(pw, ph);
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    if (pw <= 0 || ph <= 0 || visible.width <= 0 || visible.height <= 0) return;
    const float scale = std::min(pw / visible.width, ph / visible.height);
    _renderer->setViewport(director->getVisibleOrigin(), scale, pw, ph);
}

void WebGame::setVisible(bool visible) {
    if (visible == _visible || !_app) return;
    _visible = visible;
    if (visible) {
        _clock.restart();  // the time spent hidden is not game time
        _app->enterForeground();
    } else {
        _app->enterBackground();
    }
}

} // namespace slicefield
