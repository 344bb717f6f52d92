/*
 * Sets up the engine's global services for one run, moves the game on in fixed steps, and takes
 * the services down again. start() comes first; after it a caller feeds input through applyInput()
 * and advances with step(), and shutdown(), which the destructor also calls, ends the run. Game
 * time is counted from the steps taken, not from the wall clock. The seed, frame size, language
 * and store values that start() settles are kept, so that replayHeader() can describe how the run
 * began.
 */
#include "desktop/DesktopApp.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "desktop/DesktopHost.h"
#include "desktop/SampleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/data/Languages.h"
#include "game/app/AppDelegate.h"
#include "game/common/DeviceLanguage.h"
#include "game/app/StartScreens.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/DataStoreDump.h"

namespace slicefield {

std::string resolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // A variable that is set but empty counts as unset; otherwise the data would go to
    // "/slicefield" at the root of the disk.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/slicefield";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/slicefield";
    return "slicefield-data";
}

std::string usableDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Making the folder may raise no error when a plain file has that name, so the path is asked
    // about again. The last !ec keeps a reason that is_directory gave itself; "not a directory" is
    // filled in only when there is none.
    if (!ec && !std::filesystem::is_directory(dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return dir;
    eng::logWarning("data folder \"%s\" cannot be used (%s); progress is not being saved and the game runs on values "
                    "kept in memory",
                    dir.c_str(), ec.message().c_str());
    // An empty path is the sign for "no folder", which start() answers with a store in memory.
    return {};
}

std::string resolveAssetDir(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
#ifdef __ANDROID__
    return {};  // the APK's own assets, which SDL reads by their relative names
#else
    return SLICEFIELD_DEFAULT_ASSET_DIR;
#endif
}

namespace {

// A seed from the clock that --seed can take back (0 to 2^63 - 1).
uint64_t seedFromClock() {
    // Two clocks are mixed, then the shifts and the multiplication spread their differing bits
    // over the whole number. The final mask clears the top bit, so the result fits the signed long
    // that --seed is parsed into.
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    x ^= x >> 31;
    x *= 0x9E3779B97F4A7C15ull;
    return (x ^ (x >> 29)) & 0x7FFFFFFFFFFFFFFFull;
}

// Every stored value with its type, as the store holds it now.
StoreValues storedValues() {
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    // A store in memory can hand over its values with their types; for other stores the loop below
    // has to do.
    if (auto* memory = dynamic_cast<eng::MemoryKeyValueStore*>(&kv)) return memory->values();
    StoreValues values;  // a store that does not say its types: every value as text
    for (const std::string& key : kv.keys())
        values[key] = eng::StoredValue{eng::StoredValue::Kind::String, 0, kv.getStringForKey(key)};
    return values;
}

} // namespace

DesktopApp::DesktopApp(const Options& options, HostFactory makeHost)
    : _options(options), _dataDir(resolveDataDir(options)), _makeHost(std::move(makeHost)) {}

DesktopApp::~DesktopApp() { shutdown(); }

// Has to be called before start(), which picks the store once and moves these values into it.
void DesktopApp::useStartingStore(StoreValues values) { _givenStore = std::move(values); }

void DesktopApp::start(int widthPx, int heightPx) {
    eng::setLogQuiet(_options.quiet);
    // This asks whether a seed was given, not whether it is zero, so --seed 0 is honoured.
    _seed = _options.seed ? *_options.seed : seedFromClock();
    eng::seedRandom(_seed);
    _startWidth = widthPx;
    _startHeight = heightPx;
    // The game reads "system time" only through the engine's clock: the count of steps.
    eng::setSystemClock([this] { return 1.0e6 + _steps * static_cast<double>(kStepSeconds); });

    std::string assets = resolveAssetDir(_options);
    std::error_code ec;
    if (assets.empty()) {
        eng::FileUtils::getInstance().setSearchPaths({});
    } else {
        // A missing folder is only a warning, and the path is still set as the search path.
        if (!std::filesystem::is_directory(assets, ec))
            eng::logWarning("asset folder '%s' not found; the screens will lack their pictures", assets.c_str());
        eng::FileUtils::getInstance().setSearchPaths({assets});
    }

    std::string language = _options.lang;
    if (language.empty()) language = _options.locale;
    if (language.empty())
        language = languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    setDeviceLanguage(language);
    // The code of the language actually chosen is kept, not the text asked for, so a replay header
    // names a language the game has.
    _language = languageForDevice(language).code;

    // A folder that cannot be used is said once here; the store and the leaderboard then live
    // in memory and nothing touches the disk. A replay keeps both in memory too.
    const std::string dataDir = _givenStore ? std::string() : usableDataDir(_dataDir);
    if (_givenStore) eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>(std::move(*_givenStore)));
    else if (dataDir.empty()) eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
    else eng::KeyValueStore::open(dataDir);
    // Copied before any scene or the delegate exists to change the store, so replayHeader() gives
    // the values the run began with.
    _startingStore = storedValues();
    eng::AudioEngine::initialise(_options.headless ? "null" : "sdl");

    const DesktopHostOptions hostOptions = desktopHostOptions(_options, dataDir);
    _host = _makeHost ? _makeHost(hostOptions) : std::make_unique<DesktopHost>(hostOptions);
    // The bridge gets a plain pointer while _host keeps ownership, so shutdown() clears it before
    // the host goes.
    NativeBridge::setHostActivity(_host.get());

    eng::addStateDumpWriter("store", [](nlohmann::json& dump) { dump.update(dumpDataStore()); });

    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
    if (_options.sample) {
        director->runWithScene(SampleScene::createScene());
        // The sample scene runs without a delegate; that is why the background and foreground
        // calls test _delegate and otherwise speak to the director.
        return;
    }
    if (!_options.start.empty()) openStartScreen(_options.start);
    _delegate = std::make_unique<AppDelegate>();
    _delegate->applicationDidFinishLaunching();
}

void DesktopApp::step(bool draw) {
    eng::Director* director = eng::Director::getInstance();
    // Waits for pending texture loads, so the speed of the disk cannot decide in which step a
    // picture arrives.
    eng::TextureCache::getInstance().waitForAsyncLoads();
    _host->update(kStepSeconds);
    director->mainLoop(kStepSeconds, draw);
    // Counted last, so the host and the main loop see one and the same clock time throughout a
    // step.
    ++_steps;
}

void DesktopApp::applyInput(const ScriptCommand& c) {
    eng::Director* d = eng::Director::getInstance();
    const eng::Vec2 p(c.x, c.y);
    switch (c.kind) {
    case ScriptCommand::Kind::TouchDown: d->dispatchTouchBegan(p); break;
    case ScriptCommand::Kind::TouchMove: d->dispatchTouchMoved(p); break;
    case ScriptCommand::Kind::TouchUp: d->dispatchTouchEnded(p); break;
    case ScriptCommand::Kind::Tap:
        // Both halves are dispatched at once, with no step between them.
        d->dispatchTouchBegan(p);
        d->dispatchTouchEnded(p);
        break;
    case ScriptCommand::Kind::KeyBack:
        d->dispatchKeyReleased(static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK));
        break;
    case ScriptCommand::Kind::HostReward: _host->injectReward(c.amount); break;
    case ScriptCommand::Kind::HostVideoFailed: _host->injectVideoFailed(); break;
    case ScriptCommand::Kind::Resize:
        // Only the current frame size changes; the replay header keeps the size given to start().
        d->setFrameSize(static_cast<float>(c.width), static_cast<float>(c.height));
        break;
    case ScriptCommand::Kind::Screenshot:
    case ScriptCommand::Kind::Dump:
    // These three ask something of the program around the game and are not input, so nothing is
    // dispatched for them.
    case ScriptCommand::Kind::Quit: break;
    }
}

ReplayHeader DesktopApp::replayHeader() const {
    ReplayHeader h;
    h.seed = _seed;
    h.width = _startWidth;
    h.height = _startHeight;
    h.lang = _language;
    h.start = _options.start;
    h.store = _startingStore;
    return h;
}

void DesktopApp::enterBackground() {
    if (_delegate) _delegate->applicationDidEnterBackground();
    else eng::Director::getInstance()->stopAnimation();
}

void DesktopApp::enterForeground() {
    if (_delegate) _delegate->applicationWillEnterForeground();
    else eng::Director::getInstance()->startAnimation();
}

void DesktopApp::shutdown() {
    // Does nothing before start() has made a host, or on a second call, such as the destructor's
    // after an explicit shutdown.
    if (_shutDown || !_host) return;
    _shutDown = true;
    // The director is purged first, while the host, store, audio and clock are still in place for
    // scenes being torn down.
    eng::Director::getInstance()->purge();
    NativeBridge::setHostActivity(nullptr);
    eng::KeyValueStore::setInstance(nullptr);
    eng::AudioEngine::shutdown();
    eng::setSystemClock(nullptr);
}

} // namespace slicefield
