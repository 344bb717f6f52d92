#include "desktop/WindowLoop.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/Autoplayer.h"
#include "desktop/BugReport.h"
#include "desktop/DesktopApp.h"
#include "desktop/DumpFile.h"
#include "desktop/DesktopHost.h"
#include "desktop/HostOverlayView.h"
#include "desktop/ReplayRecorder.h"
#include "desktop/ScriptFile.h"
#include "desktop/SingleTouchInput.h"
#include "desktop/WindowResize.h"
#include "desktop/TouchMarkers.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "engine/core/StateDump.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace slicefield {

double WindowDriver::secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowDriver::sleep(double seconds) {
    const Uint32 ms = static_cast<Uint32>(seconds * 1000);
    SDL_Delay(ms > 0 ? ms : 1);
}

namespace {

class Window {
public:
    Window(const Options& options, std::optional<ScriptParse> replay, WindowDriver& driver)
        : _options(options), _replay(std::move(replay)), _driver(driver), _app(options) {
        // --autoplay: the game plays itself in the window, for anyone to watch.
        if (options.autoplay) _autoplayer = std::make_unique<Autoplayer>(static_cast<int>(options.games), stdout);
        if (_replay && _replay->replay) _app.useStartingStore(std::move(_replay->replay->store).value_or(StoreValues{}));
        // A replay, even of a plain script, never touches the player's store.
        else if (_replay) _app.useStartingStore(StoreValues{});
    }

    ~Window() {
        eng::Director* director = eng::Director::getInstance();
        director->setAfterDrawHook(nullptr);
        director->setRenderer(nullptr);
        _app.shutdown();
        _renderer.reset();
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    int run() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return cannotOpen(SDL_GetError());
        const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (_replay ? 0 : SDL_WINDOW_RESIZABLE);
        _window = SDL_CreateWindow(_replay ? "Slicefield - replay" : "Slicefield", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, _options.width, _options.height, flags);
        if (!_window) return cannotOpen(SDL_GetError());
        _renderer = eng::SdlWindowRenderer::create(_window);
        if (!_renderer) return cannotOpen("no renderer for the window");

        int pw, ph;
        _renderer->outputSize(pw, ph);
        _app.start(pw, ph);
        if (!_replay) {
            _recorder = std::make_unique<ReplayRecorder>(_app.replayHeader());
            if (!_options.recordFile.empty()) {
                std::string error;
                if (!_recorder->writeTo(_options.recordFile, error)) {
                    std::fprintf(stderr, "slicefield: cannot write the replay '%s': %s\n", _options.recordFile.c_str(),
                                 error.c_str());
                    return 2;
                }
                eng::log("replay: recording into \"%s\"", _options.recordFile.c_str());
            }
            _app.host().setAnswerListener([this](bool completed, int reward) {
                ScriptCommand c;
                c.frame = _app.steps();
                c.kind = completed ? ScriptCommand::Kind::HostReward : ScriptCommand::Kind::HostVideoFailed;
                c.amount = reward;
                _recorder->record(c);
            });
        } else {
            _endFrame = framesToRun(_options, *_replay);
            eng::log("replay: \"%s\", %ld frames at speed %g (space pauses)", _options.replayFile.c_str(), _endFrame,
                     _options.speed);
        }

        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(_renderer.get());
        HostOverlayView overlay(_app.host());
        director->setAfterDrawHook([&](eng::Renderer& r) {
            overlay.draw(r);
            takeWindowShots(r);
            if (!_replay) return;
            _markers.draw(r, _app.steps());
            if (_paused) TouchMarkers::drawPauseSign(r, director->getVisibleOrigin(), director->getVisibleSize());
        });

        // Game time goes in whole steps of 1/60 s whatever the display's rate; a displayed
        // frame draws once, after its last step.
        eng::FixedStepClock clock([this](float, bool draw) { step(draw); });
        while (!_ended) {
            _driver.beforeEvents(_app.steps());
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(e);
            if (_ended) break;
            if (!director->isAnimating() || _paused) {
                clock.restart();  // back from the background or a pause: the game goes on where it stopped
                if (_paused) director->drawFrame();  // the picture stands, with the pause sign
                _driver.sleep(_paused ? 0.016 : 0.05);
                continue;
            }
            // Without vsync (or between a fast display's steps) nothing is due: sleep until a step is.
            if (clock.displayFrame(_driver.secondsNow() * _options.speed) == 0) _driver.sleep(clock.idleSeconds());
        }

        if (_recorder) _recorder->finish(_app.steps());
        if (_replay) eng::log("replay: ended after %ld frames", _app.steps());
        bool ok = true;
        if (!_options.dumpFile.empty()) ok = writeDumpFile(_options.dumpFile);
        return ok ? 0 : 2;
    }

private:
    int cannotOpen(const char* why) {
        std::fprintf(stderr, "slicefield: cannot open a window (%s); run headless instead: slicefield --headless\n", why);
        return 1;
    }

    // --- one step of game time ------------------------------------------------------------
    void step(bool draw) {
        if (_ended) return;  // the rest of a displayed frame's steps after the end
        if (_replay && !feedReplay()) return;
        if (_autoplayer) {
            _autoplayer->beforeFrame();
            if (_autoplayer->finished()) _ended = true;
        }
        const bool report = _reportAsked;
        _reportAsked = false;
        std::unique_ptr<eng::SdlOffscreenRenderer> shot;
        eng::Director* director = eng::Director::getInstance();
        if (report) {
            // The report's frame is drawn offscreen, as a headless screenshot is.
            const eng::Size frame = director->getFrameSize();
            shot = eng::SdlOffscreenRenderer::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
            if (shot) director->setRenderer(shot.get());
        }
        // A replay's screenshot line is the picture of its own frame, drawn even when the display
        // would draw only a later step (a slow display, a fast replay, a quit on the next line).
        _app.step(draw || report || !_windowShots.empty());
        if (report) {
            director->setRenderer(_renderer.get());
            saveReport(shot.get());
        }
        if (_recorder) _recorder->stepDone(_app.steps());
        if (director->isEnding()) _ended = true;  // the quit dialog's yes
    }

    // Hands the game the replay's lines for this step; false once the replay is over.
    bool feedReplay() {
        const long frame = _app.steps();
        if (frame >= _endFrame) {
            _ended = true;
            return false;
        }
        const auto& lines = _replay->commands;
        while (_next < lines.size() && lines[_next].frame == frame) {
            const ScriptCommand& c = lines[_next++];
            switch (c.kind) {
            case ScriptCommand::Kind::Quit: _ended = true; return false;
            case ScriptCommand::Kind::Screenshot:
                // The window's own pixels, as this step's drawing leaves them.
                _windowShots.push_back(c.file);
                break;
            case ScriptCommand::Kind::Dump: writeDumpFile(c.file); break;
            case ScriptCommand::Kind::Resize:
                SDL_SetWindowSize(_window, c.width, c.height);
                _app.applyInput(c);
                break;
            default:
                _markers.touched(c, frame);
                _app.applyInput(c);
                break;
            }
        }
        return true;
    }

    void takeWindowShots(eng::Renderer& r) {
        auto* sdl = dynamic_cast<eng::SdlRenderer*>(&r);
        for (const std::string& file : _windowShots)
            if (!sdl || !sdl->savePNG(file)) std::fprintf(stderr, "slicefield: cannot write the screenshot '%s'\n", file.c_str());
        _windowShots.clear();
    }

    void saveReport(eng::SdlOffscreenRenderer* shot) {
        const BugReportResult r = saveBugReport(
            _app.dataDir(), std::time(nullptr), _recorder->textEndingAt(_app.steps()), eng::stateDumpText(),
            [shot](const std::string& path) { return shot && shot->savePNG(path); });
        if (r.ok) std::fprintf(stderr, "slicefield: bug report saved in %s (replay.txt, screenshot.png, dump.json)\n", r.folder.c_str());
        else std::fprintf(stderr, "slicefield: the bug report could not be saved: %s\n", r.error.c_str());
    }

    // --- input ------------------------------------------------------------------------------
    // A person's input reaches the game as the line the replay keeps of it, so that a replay
    // hands the game exactly the same numbers.
    void play(ScriptCommand c) {
        c.frame = _app.steps();
        c.x = designPointAsWritten(c.x);
        c.y = designPointAsWritten(c.y);
        _recorder->record(c);
        _app.applyInput(c);
    }

    void touch(const WindowTouch& t) {
        ScriptCommand c;
        c.kind = t.kind;
        const eng::Vec2 p = windowPointToDesign(_window, *_renderer, t.x, t.y);
        c.x = p.x;
        c.y = p.y;
        play(c);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: _ended = true; break;
        case SDL_KEYUP: key(e.key.keysym.sym); break;
        case SDL_WINDOWEVENT: windowEvent(e.window.event); break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET: _renderer->deviceReset(); break;
        default:
            if (!_replay) pointer(e);  // a replay is watched: the viewer's mouse is not the player's
            break;
        }
    }

    // The mouse, or a finger on a touch screen: one touch at a time.
    void pointer(const SDL_Event& e) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        if (const auto t = _touch.handle(e, ww, wh)) touch(*t);
    }

    void key(SDL_Keycode key) {
        if (_replay) {
            if (key == SDLK_SPACE) {
                _paused = !_paused;
                eng::log("replay: %s at frame %ld", _paused ? "paused" : "goes on", _app.steps());
            } else if (key == SDLK_F12) {
                eng::log("replay: no bug report of a replay; the replay file \"%s\" is its own", _options.replayFile.c_str());
            }
            return;
        }
        if (key == SDLK_F12) {
            _reportAsked = true;  // saved at the next step, with that step's picture
        } else if (isBackKey(key)) {
            ScriptCommand c;
            c.kind = ScriptCommand::Kind::KeyBack;
            play(c);
        }
    }

    void windowEvent(Uint8 event) {
        if (event == SDL_WINDOWEVENT_SIZE_CHANGED && !_replay) {
            if (const auto c = resizeForNewDrawable(*_renderer)) play(*c);
        } else if (event == SDL_WINDOWEVENT_EXPOSED) {
            _renderer->invalidate();  // the window lost its picture: the next frame draws it again
        } else if (event == SDL_WINDOWEVENT_MINIMIZED) {
            _app.enterBackground();
        } else if (event == SDL_WINDOWEVENT_RESTORED) {
            _app.enterForeground();
        }
    }

    Options _options;
    std::optional<ScriptParse> _replay;
    WindowDriver& _driver;
    DesktopApp _app;
    SDL_Window* _window = nullptr;
    std::unique_ptr<eng::SdlWindowRenderer> _renderer;
    std::unique_ptr<ReplayRecorder> _recorder;
    TouchMarkers _markers;
    std::unique_ptr<Autoplayer> _autoplayer;
    std::vector<std::string> _windowShots;  // screenshot lines of a replay, taken at this step's drawing
    std::size_t _next = 0;
    long _endFrame = 0;
    SingleTouchInput _touch;
    bool _ended = false, _paused = false, _reportAsked = false;
};

} // namespace

int runWindow(const Options& given, WindowDriver* driver) {
    WindowDriver realTime;
    Options options = given;
    std::optional<ScriptParse> replay;
    if (!given.replayFile.empty()) {
        // The whole file is read before the window opens: a bad one never gives half a replay.
        ScriptParse script;
        std::string error;
        if (!loadScriptFile(given.replayFile, script, error)) {
            std::fprintf(stderr, "slicefield: %s\n", error.c_str());
            return 2;
        }
        if (script.replay) options = withReplayHeader(given, *script.replay);
        replay = std::move(script);
    }
    if (!given.recordFile.empty()) {
        // A file that cannot be written is said before the window opens, not after a game.
        std::FILE* file = std::fopen(given.recordFile.c_str(), "ab");
        if (!file) {
            std::fprintf(stderr, "slicefield: cannot write the replay '%s': %s\n", given.recordFile.c_str(),
                         std::strerror(errno));
            return 2;
        }
        std::fclose(file);
    }
    return Window(options, std::move(replay), driver ? *driver : realTime).run();
}

} // namespace slicefield
