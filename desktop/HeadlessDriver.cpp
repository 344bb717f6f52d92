#include "desktop/HeadlessDriver.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include "desktop/Autoplayer.h"
#include "desktop/DesktopApp.h"
#include "desktop/DumpFile.h"
#include "desktop/DesktopHost.h"
#include "desktop/Monkey.h"
#include "desktop/RunChecks.h"
#include "desktop/ScreenshotWriter.h"
#include "desktop/Script.h"
#include "desktop/ScriptFile.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/TextureCache.h"

namespace slicefield {

namespace {

class Headless {
public:
    // A replay runs with its recorded seed, frame and language unless the command line gives
    // them, and from its recorded store in memory: the player's own store is never touched.
    Headless(const Options& given, ScriptParse script)
        : _options(script.replay ? withReplayHeader(given, *script.replay) : given),
          _script(std::move(script)),
          _app(_options) {
        if (_script.replay) _app.useStartingStore(std::move(_script.replay->store).value_or(StoreValues{}));
    }

    int run() {
        const std::vector<ScriptCommand>& script = _script.commands;
        long frames = framesToRun(_options, _script);
        std::unique_ptr<Autoplayer> autoplayer;
        if (_options.autoplay) {
            autoplayer = std::make_unique<Autoplayer>(static_cast<int>(_options.games), stdout);
            // The games decide the length of the run; --frames, when given, caps it.
            if (_options.frames < 0) frames = std::numeric_limits<long>::max();
        }
        std::unique_ptr<Monkey> monkey;
        if (_options.monkeyEvents > 0) {
            monkey = std::make_unique<Monkey>(_options.seed.value_or(0), _options.monkeyEvents);
            if (_options.frames < 0) frames = std::numeric_limits<long>::max();
        }
        RunChecks checks;
        bool broken = false;
        long lastTouch = -10;
        for (const auto& s : _options.screenshots) _screenshots.insert({s.frame, s.file});

        // No frame is seen, so none can stall: the atlases are decoded only when a screenshot
        // first draws them, and a run without screenshots never decodes them at all.
        eng::TextureCache::getInstance().setDecodeOnDemand(true);
        _app.start(_options.width, _options.height);
        _width = _options.width;
        _height = _options.height;

        std::size_t next = 0;
        bool ok = true;
        for (_frame = 0; _frame < frames; ++_frame) {
            bool quit = false;
            while (next < script.size() && script[next].frame == _frame) {
                const ScriptCommand& c = script[next++];
                if (c.kind == ScriptCommand::Kind::Quit) {
                    quit = true;
                    break;
                }
                if (c.kind <= ScriptCommand::Kind::Tap) lastTouch = _frame;
                apply(c);
            }
            if (quit) break;
            if (monkey) {
                // The random inputs have all been played and the game has had two seconds more.
                if (monkey->done() && ++_afterMonkey > 120) break;
                for (const ScriptCommand& c : monkey->inputsFor(_frame)) {
                    if (c.kind <= ScriptCommand::Kind::Tap) lastTouch = _frame;
                    apply(c);
                }
            }
            if (autoplayer) {
                autoplayer->beforeFrame();
                if (autoplayer->finished()) break;
            }
            if (!runFrame()) ok = false;
            if (_options.check) {
                for (const std::string& b : checks.check(eng::makeStateDump(), _frame - lastTouch <= 2)) {
                    std::fprintf(stderr, "slicefield: check: frame %ld: %s\n", _frame, b.c_str());
                    broken = true;
                }
                if (broken) break;  // the first failure is the one to report
            }
            // The game asked to end (the quit dialog's yes): the run ends as a window would close.
            if (eng::Director::getInstance()->isEnding()) break;
        }
        if (autoplayer && !_options.dumpFile.empty()) {
            // An autoplayed run's dump is the first failure's, when there was one.
            if (!autoplayer->firstFailure().is_null()) {
                std::ofstream out(_options.dumpFile, std::ios::binary);
                out << autoplayer->firstFailure().dump(2) << "\n";
                ok = ok && static_cast<bool>(out);
            } else if (!writeDumpFile(_options.dumpFile)) {
                ok = false;
            }
        } else if (!_options.dumpFile.empty() && !writeDumpFile(_options.dumpFile)) ok = false;
        for (const std::string& file : _writer.finish()) {
            std::fprintf(stderr, "slicefield: cannot write the screenshot '%s'\n", file.c_str());
            ok = false;
        }
        _app.shutdown();
        if (monkey && !_options.saveScriptFile.empty()) {
            std::ofstream out(_options.saveScriptFile, std::ios::binary);
            out << monkey->script();
            if (!out) {
                std::fprintf(stderr, "slicefield: cannot write the script '%s'\n", _options.saveScriptFile.c_str());
                ok = false;
            }
        }
        if (_options.check && !broken) {
            for (const std::string& b : checks.checkStoreOnDisk(_app.dataDir())) {
                std::fprintf(stderr, "slicefield: check: at the end: %s\n", b.c_str());
                broken = true;
            }
        }
        if (broken) return 1;
        if (autoplayer) {
            autoplayer->printSummary();
            if (!ok) return 2;
            return autoplayer->exitStatus();
        }
        return ok ? 0 : 2;
    }

private:
    void apply(const ScriptCommand& c) {
        switch (c.kind) {
        case ScriptCommand::Kind::Screenshot: _screenshots.insert({_frame, c.file}); break;
        case ScriptCommand::Kind::Dump: _dumps.insert({_frame, c.file}); break;
        case ScriptCommand::Kind::Resize:
            _width = c.width;
            _height = c.height;
            _offscreen.reset();  // the next screenshot is taken at the new size
            _app.applyInput(c);
            break;
        default: _app.applyInput(c); break;
        }
    }

    bool runFrame() {
        eng::Director* d = eng::Director::getInstance();
        auto shots = _screenshots.equal_range(_frame);
        bool shoot = shots.first != shots.second;
        if (shoot) {
            if (!_offscreen) _offscreen = eng::SdlOffscreenRenderer::create(_width, _height);
            d->setRenderer(_offscreen.get());
        }
        _app.step();
        bool ok = true;
        if (shoot) {
            d->setRenderer(nullptr);
            // The pixels are read now; the file is written off the frame (see ScreenshotWriter).
            eng::Image shot;
            if (_offscreen) shot = _offscreen->readPixels();
            for (auto it = shots.first; it != shots.second; ++it) {
                if (shot.empty()) {
                    std::fprintf(stderr, "slicefield: cannot write the screenshot '%s'\n", it->second.c_str());
                    ok = false;
                } else {
                    _writer.write(shot, it->second);
                }
            }
        }
        auto dumps = _dumps.equal_range(_frame);
        for (auto it = dumps.first; it != dumps.second; ++it) ok = writeDumpFile(it->second) && ok;
        return ok;
    }

    Options _options;
    ScriptParse _script;
    DesktopApp _app;
    long _frame = 0;
    int _width = 0, _height = 0;
    long _afterMonkey = 0;
    std::multimap<long, std::string> _screenshots, _dumps;
    std::unique_ptr<eng::SdlOffscreenRenderer> _offscreen;
    ScreenshotWriter _writer;
};

} // namespace

int runHeadless(const Options& options) {
    ScriptParse script;
    if (!options.scriptFile.empty()) {
        std::string error;
        if (!loadScriptFile(options.scriptFile, script, error)) {
            std::fprintf(stderr, "slicefield: %s\n", error.c_str());
            return 2;
        }
    }
    return Headless(options, std::move(script)).run();
}

} // namespace slicefield
