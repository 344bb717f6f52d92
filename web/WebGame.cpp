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

WebGame::WebGame(const Options& options, bool manualClock) : _options(options), _manualClock(manualClock) {}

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
    _app->start(pw, ph);
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(_renderer.get());
    _overlay = std::make_unique<HostOverlayView>(_app->host());
    director->setAfterDrawHook([this](eng::Renderer& r) { _overlay->draw(r); });
    return true;
}

void WebGame::pollInput() {
    eng::Director* director = eng::Director::getInstance();
    int ww, wh;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYUP) {
            if (isBackKey(e.key.keysym.sym))
                director->dispatchKeyReleased(static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK));
            continue;
        }
        if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
            _renderer->deviceReset();  // a lost WebGL context: the textures are made again as they are drawn
            continue;
        }
        const auto t = _touch.handle(e, ww, wh);
        if (!t) continue;
        const eng::Vec2 p = windowPointToDesign(_window, *_renderer, t->x, t->y);
        if (t->kind == ScriptCommand::Kind::TouchDown) director->dispatchTouchBegan(p);
        else if (t->kind == ScriptCommand::Kind::TouchMove) director->dispatchTouchMoved(p);
        else director->dispatchTouchEnded(p);
    }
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
        default: _app->applyInput(c); break;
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
    if (director->isEnding()) {
        // The quit dialog's yes: a page cannot close itself, so the game stands still.
        eng::log("page: the game has ended; reload the page to play again");
        _finished = true;
    }
}

// Game time goes in whole steps of 1/60 s whatever the display's rate (the same clock as the
// desktop window's); a displayed frame draws once, after its last step.
void WebGame::displayFrame(double nowMs) {
    ++_displayFrames;
    if (_manualClock || _finished) return;
    pollInput();
    if (!_visible || !eng::Director::getInstance()->isAnimating()) {
        _clock.restart();  // the time spent hidden is not game time
        return;
    }
    _clock.displayFrame(nowMs / 1000.0);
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

void WebGame::resize(int cssWidth, int cssHeight) {
    if (!_window || cssWidth <= 0 || cssHeight <= 0) return;
    SDL_SetWindowSize(_window, cssWidth, cssHeight);
    int pw, ph;
    _renderer->outputSize(pw, ph);
    eng::Director::getInstance()->setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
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
