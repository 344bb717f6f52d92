#include "android/sdl/LibraryLoop.h"

#include <SDL.h>

#include <memory>

#include "desktop/DesktopApp.h"
#include "desktop/DumpFile.h"
#include "desktop/SingleTouchInput.h"
#include "desktop/WindowResize.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/bridge/NativeBridge.h"

namespace slicefield {

std::string libraryDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // No organisation folder: on a desktop this is $XDG_DATA_HOME/slicefield, the window's own.
    if (char* pref = SDL_GetPrefPath("", "slicefield")) {
        std::string dir = pref;
        SDL_free(pref);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    eng::logWarning("library: SDL has no folder for the app's files (%s); using the desktop's", SDL_GetError());
    return resolveDataDir(options);
}

namespace {

// The device's language as SDL reports it (on Android the system's first preferred locale,
// where no POSIX locale variables are set); empty when SDL cannot say.
std::string preferredLanguage() {
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) language = locales[0].language;
        SDL_free(locales);
    }
    return language;
}

class LibraryGame {
public:
    LibraryGame(const Options& options, const SlicefieldLoopDriver& driver)
        : _options(forThisDevice(options)), _driver(driver), _app(_options) {}

    ~LibraryGame() {
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(nullptr);
        _app.shutdown();
        // The phone's host outlives this run of the game: an activity made again calls
        // SDL_main again in the same process.
        if (_phoneHost) NativeBridge::setHostActivity(_phoneHost);
        _renderer.reset();
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    int run() {
        // The back button is the game's back key (its quit dialog), not the system's "finish".
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // The loop goes on while the app is in the background (drawing nothing), so the
        // lifecycle events reach the game's own thread when they happen rather than after the
        // app comes back: the store is flushed before the app may be killed.
        SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
        // Every screen is laid out for portrait; a phone turned on its side keeps the picture.
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return cannotStart(SDL_GetError());
        if (!openWindow()) return cannotStart(SDL_GetError());
        _renderer = eng::SdlWindowRenderer::create(_window);
        if (!_renderer) return cannotStart("no renderer for the window");

        _phoneHost = NativeBridge::getHostActivity();  // the Java host, when JNI_OnLoad ran
        int pw = 0, ph = 0;
        _renderer->outputSize(pw, ph);
        _app.start(pw, ph);
        if (_phoneHost) NativeBridge::setHostActivity(_phoneHost);
        eng::log("library: the game runs in %dx%d pixels, its store in \"%s\"", pw, ph, _app.dataDir().c_str());
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(_renderer.get());

        eng::FixedStepClock clock([this](float, bool draw) { step(draw); });
        while (!_ended) {
            if (_driver.beforeEvents) _driver.beforeEvents(_app.steps(), _driver.user);
            SDL_Event e;
            while (!_ended && SDL_PollEvent(&e)) handle(e);
            if (_ended) break;
            if (!director->isAnimating()) {
                clock.restart();  // back from the background: no catch-up
                sleep(0.05);
                continue;
            }
            if (clock.displayFrame(secondsNow()) == 0) sleep(clock.idleSeconds());
        }
        const bool dumped = _options.dumpFile.empty() || writeDumpFile(_options.dumpFile);
        eng::log("library: the game ended after %ld steps", _app.steps());
        return dumped ? 0 : 2;
    }

private:
    static Options forThisDevice(Options options) {
        options.dataDir = libraryDataDir(options);
        if (options.lang.empty()) options.lang = preferredLanguage();
        return options;
    }

    int cannotStart(const char* why) {
        eng::logWarning("library: the game cannot start (%s)", why);
        return 1;
    }

    // The display's own size and ratio, unless --size asks for a window of that size.
    bool openWindow() {
        int w = _options.width, h = _options.height;
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
        SDL_DisplayMode mode;
        if (!_options.sizeGiven && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            w = mode.w;
            h = mode.h;
            flags |= SDL_WINDOW_FULLSCREEN;
        }
        _window = SDL_CreateWindow("Slicefield", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
        return _window != nullptr;
    }

    double secondsNow() {
        if (_driver.secondsNow) return _driver.secondsNow(_driver.user);
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void sleep(double seconds) {
        if (_driver.sleep) return _driver.sleep(seconds, _driver.user);
        const Uint32 ms = static_cast<Uint32>(seconds * 1000);
        SDL_Delay(ms > 0 ? ms : 1);
    }

    void step(bool draw) {
        if (_ended) return;
        _app.step(draw);
        if (eng::Director::getInstance()->isEnding()) _ended = true;  // the quit dialog's yes
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: _ended = true; return;
        case SDL_APP_WILLENTERBACKGROUND:
            _app.enterBackground();
            eng::KeyValueStore::getInstance().flush();  // the app may be killed from here on
            return;
        case SDL_APP_DIDENTERFOREGROUND: _app.enterForeground(); return;
        case SDL_APP_TERMINATING:
            eng::KeyValueStore::getInstance().flush();
            _ended = true;
            return;
        case SDL_APP_LOWMEMORY: lowMemory(); return;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) {
                ScriptCommand c;
                c.kind = ScriptCommand::Kind::KeyBack;
                _app.applyInput(c);
            }
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
            if (const auto c = resizeForNewDrawable(*_renderer)) _app.applyInput(*c);  // a phone turned or split
            return;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET: _renderer->deviceReset(); return;  // made again as they are drawn
        default: pointer(e); return;
        }
    }

    void pointer(const SDL_Event& e) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        const auto t = _touch.handle(e, ww, wh);
        if (!t) return;
        ScriptCommand c;
        c.kind = t->kind;
        const eng::Vec2 p = windowPointToDesign(_window, *_renderer, t->x, t->y);
        c.x = p.x;
        c.y = p.y;
        _app.applyInput(c);
    }

    // What can be decoded again from the assets goes; the GPU's copies stay, so nothing shows.
    void lowMemory() {
        const std::size_t bytes = eng::TextureCache::getInstance().releaseDecodedPixels();
        eng::log("library: the system is low on memory; %zu KiB of decoded pictures let go", bytes / 1024);
    }

    Options _options;
    SlicefieldLoopDriver _driver;
    DesktopApp _app;
    HostActivity* _phoneHost = nullptr;
    SDL_Window* _window = nullptr;
    std::unique_ptr<eng::SdlWindowRenderer> _renderer;
    SingleTouchInput _touch;
    bool _ended = false;
};

} // namespace

int runLibraryGame(const Options& options, const SlicefieldLoopDriver& driver) {
    return LibraryGame(options, driver).run();
}

} // namespace slicefield
