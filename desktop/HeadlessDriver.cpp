#include "desktop/HeadlessDriver.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopHost.h"
#include "desktop/ScreenshotWriter.h"
#include "desktop/Script.h"
#include "desktop/ScriptFile.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/TextureCache.h"

namespace slicefield {

namespace {

bool writeDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "slicefield: cannot write the dump '%s'\n", path.c_str());
        return false;
    }
    out << eng::stateDumpText();
    return static_cast<bool>(out);
}

class Headless {
public:
    // A replay runs with its recorded seed, frame and language unless the command line gives
    // them, and from its recorded store in memory: the player's own store is never touched.
    Headless(const Options& given, ScriptParse script)
        : _options(script.replay ? withReplayHeader(given, *script.replay) : given),
          _script(std::move(script)),
          _app(_options) {
        if (_script.replay) _app.useStartingStore(_script.replay->store.value_or(StoreValues{}));
    }

    int run() {
        const std::vector<ScriptCommand>& script = _script.commands;
        const long frames = framesToRun(_options, _script);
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
                apply(c);
            }
            if (quit) break;
            if (!runFrame()) ok = false;
            // The game asked to end (the quit dialog's yes): the run ends as a window would close.
            if (eng::Director::getInstance()->isEnding()) break;
        }
        if (!_options.dumpFile.empty() && !writeDump(_options.dumpFile)) ok = false;
        for (const std::string& file : _writer.finish()) {
            std::fprintf(stderr, "slicefield: cannot write the screenshot '%s'\n", file.c_str());
            ok = false;
        }
        _app.shutdown();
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
        for (auto it = dumps.first; it != dumps.second; ++it) ok = writeDump(it->second) && ok;
        return ok;
    }

    Options _options;
    ScriptParse _script;
    DesktopApp _app;
    long _frame = 0;
    int _width = 0, _height = 0;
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
