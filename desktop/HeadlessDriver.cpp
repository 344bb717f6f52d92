#include "desktop/HeadlessDriver.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopHost.h"
#include "desktop/Script.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/TextureCache.h"

namespace slicefield {

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// A headless run with neither --frames nor a script runs ten seconds of game.
constexpr long kDefaultFrames = 600;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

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
    explicit Headless(const Options& o) : _options(o), _app(o) {}

    int run() {
        std::vector<ScriptCommand> script;
        if (!_options.scriptFile.empty()) {
            std::string text;
            if (!readFile(_options.scriptFile, text)) {
                std::fprintf(stderr, "slicefield: cannot read the script '%s'\n", _options.scriptFile.c_str());
                return 2;
            }
            ScriptParse parsed = parseScript(text);
            if (!parsed.error.empty()) {
                std::fprintf(stderr, "slicefield: %s: %s\n", _options.scriptFile.c_str(), parsed.error.c_str());
                return 2;
            }
            script = std::move(parsed.commands);
        }
        long frames = _options.frames;
        if (frames < 0) frames = script.empty() ? kDefaultFrames : script.back().frame + 1;
        for (const auto& s : _options.screenshots) _screenshots.insert({s.frame, s.file});

        // The game reads "system time" only through the engine's clock: here it is the frame count.
        eng::setSystemClock([this] { return 1.0e6 + _frame * static_cast<double>(kFrameSeconds); });
        // No frame is seen, so none can stall: the atlases are decoded only when a screenshot
        // first draws them, and a run without screenshots never decodes them at all.
        eng::TextureCache::getInstance().setDecodeOnDemand(true);
        _app.start(_options.width, _options.height);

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
        _app.shutdown();
        eng::setSystemClock(nullptr);
        return ok ? 0 : 2;
    }

private:
    void apply(const ScriptCommand& c) {
        eng::Director* d = eng::Director::getInstance();
        eng::Vec2 p(c.x, c.y);
        switch (c.kind) {
        case ScriptCommand::Kind::TouchDown: d->dispatchTouchBegan(p); break;
        case ScriptCommand::Kind::TouchMove: d->dispatchTouchMoved(p); break;
        case ScriptCommand::Kind::TouchUp: d->dispatchTouchEnded(p); break;
        case ScriptCommand::Kind::Tap:
            d->dispatchTouchBegan(p);
            d->dispatchTouchEnded(p);
            break;
        case ScriptCommand::Kind::KeyBack: d->dispatchKeyReleased(6); break;
        case ScriptCommand::Kind::HostReward: _app.host().injectReward(c.amount); break;
        case ScriptCommand::Kind::HostVideoFailed: _app.host().injectVideoFailed(); break;
        case ScriptCommand::Kind::Screenshot: _screenshots.insert({_frame, c.file}); break;
        case ScriptCommand::Kind::Dump: _dumps.insert({_frame, c.file}); break;
        case ScriptCommand::Kind::Quit: break;
        }
    }

    bool runFrame() {
        eng::Director* d = eng::Director::getInstance();
        // Decodes finish before the frame, so a load asked for in frame N is always delivered
        // in frame N + 1 whatever the loader thread's speed: the run stays reproducible.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        _app.beforeFrame(kFrameSeconds);

        auto shots = _screenshots.equal_range(_frame);
        bool shoot = shots.first != shots.second;
        if (shoot) {
            if (!_offscreen) _offscreen = eng::SdlOffscreenRenderer::create(_options.width, _options.height);
            d->setRenderer(_offscreen.get());
        }
        d->mainLoop(kFrameSeconds);
        bool ok = true;
        if (shoot) {
            d->setRenderer(nullptr);
            for (auto it = shots.first; it != shots.second; ++it) {
                if (!_offscreen || !_offscreen->savePNG(it->second)) {
                    std::fprintf(stderr, "slicefield: cannot write the screenshot '%s'\n", it->second.c_str());
                    ok = false;
                }
            }
        }
        auto dumps = _dumps.equal_range(_frame);
        for (auto it = dumps.first; it != dumps.second; ++it) ok = writeDump(it->second) && ok;
        return ok;
    }

    Options _options;
    DesktopApp _app;
    long _frame = 0;
    std::multimap<long, std::string> _screenshots, _dumps;
    std::unique_ptr<eng::SdlOffscreenRenderer> _offscreen;
};

} // namespace

int runHeadless(const Options& options) { return Headless(options).run(); }

} // namespace slicefield
