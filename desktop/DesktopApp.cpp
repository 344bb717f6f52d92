#include "desktop/DesktopApp.h"

#include <cstdlib>
#include <filesystem>

#include "desktop/DesktopHost.h"
#include "desktop/SampleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/DeviceLanguage.h"
#include "game/app/StartScreens.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/DataStoreDump.h"

namespace slicefield {

std::string resolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/slicefield";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/slicefield";
    return "slicefield-data";
}

std::string resolveAssetDir(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    return SLICEFIELD_DEFAULT_ASSET_DIR;
}

DesktopApp::DesktopApp(const Options& options) : _options(options), _dataDir(resolveDataDir(options)) {}

DesktopApp::~DesktopApp() { shutdown(); }

void DesktopApp::start(int widthPx, int heightPx) {
    eng::setLogQuiet(_options.quiet);
    if (_options.seed) eng::seedRandom(*_options.seed);
    else eng::seedRandomFromClock();

    std::string assets = resolveAssetDir(_options);
    if (!std::filesystem::is_directory(assets))
        eng::logWarning("asset folder '%s' not found; the screens will lack their pictures", assets.c_str());
    eng::FileUtils::getInstance().setSearchPaths({assets});

    std::string language = _options.lang;
    if (language.empty())
        language = languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    setDeviceLanguage(language);

    eng::KeyValueStore::open(_dataDir);
    eng::AudioEngine::initialise(_options.headless ? "null" : "sdl");

    _host = std::make_unique<DesktopHost>(desktopHostOptions(_options, _dataDir));
    NativeBridge::setHostActivity(_host.get());

    eng::addStateDumpWriter("store", [](nlohmann::json& dump) { dump.update(dumpDataStore()); });

    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
    if (_options.sample) {
        director->runWithScene(SampleScene::createScene());
        return;
    }
    if (!_options.start.empty()) openStartScreen(_options.start);
    _delegate = std::make_unique<AppDelegate>();
    _delegate->applicationDidFinishLaunching();
}

void DesktopApp::beforeFrame(float dt) {
    _host->update(dt);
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
    if (_shutDown || !_host) return;
    _shutDown = true;
    eng::Director::getInstance()->purge();
    NativeBridge::setHostActivity(nullptr);
    eng::KeyValueStore::setInstance(nullptr);
    eng::AudioEngine::shutdown();
}

} // namespace slicefield
