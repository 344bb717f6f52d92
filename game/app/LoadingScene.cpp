#include "game/app/LoadingScene.h"

#include <cmath>
#include <iterator>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/common/GameLanguage.h"
#include "game/common/AudioManager.h"
#include "game/common/DeviceLanguage.h"
#include "game/common/LoadSlicer.h"
#include "game/app/StartScreens.h"
#include "game/data/GameDateManager.h"

namespace {

// What the loading screen waits for: both atlases, and the pictures that the first screen
// after it would otherwise decode inside its first frame (the play screens' background, the
// font pages, and the help picture of the language being played: another language's is
// decoded only if the help screen is ever shown in it).
std::vector<std::string> loadedFirst() {
    return {"skins.png", "image1.png", "bg_game.png", "fonts/FONT_SansGB65.png", "fonts/ARI_NUMBLE.png",
            localisedPicture(gameLanguage(), "English_bg_help.png", "bg_help.png")};
}

// Loads a single image and registers the rectangle of it as a frame; a missing image leaves
// the frame out (the engine has logged it).
void registerFrameFromImage(const char* file, const char* frameName, const eng::Rect& rect) {
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    if (!texture) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrame::create(texture, rect))
        eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, frameName);
}

} // namespace

eng::Scene* LoadingScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (LoadingScene* layer = LoadingScene::create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() { return eng::createRef<LoadingScene>(); }

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    GameDateManager* data = GameDateManager::getInstance();

    const eng::Size frame = director->getFrameSize();
    if (frame.width > 0) data->_screenRatio = frame.height / frame.width;
    data->setCurLanguage(deviceLanguageNow().stored);

    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const float centreX = origin.x + visible.width * 0.5f;

    // The picture sits 3 % above the centre but is only as tall as the screen, which would
    // leave a strip of bare black at the bottom: the picture's own darkest tone fills it.
    eng::LayerColor* underlay = eng::LayerColor::create(eng::Color4B(14, 12, 29, 255));
    underlay->setPosition(origin);
    underlay->setContentSize(visible);
    addChild(underlay, -1);

    if (eng::Sprite* background = eng::Sprite::create("loading_bg.png")) {
        background->setPosition(centreX, origin.y + visible.height * 0.53f);
        const eng::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0)
            background->setScale(visible.width / size.width, visible.height / size.height);
        addChild(background, 0);
    }

    float ringY = origin.y + visible.height * 0.54f;
    float ringHeight = 0;
    if (eng::Sprite* across = eng::Sprite::create("across.png")) {
        _progress = eng::ProgressTimer::create(across);
        _progress->setType(eng::ProgressTimer::Type::RADIAL);
        _progress->setMidpoint(eng::Vec2(0.5f, 0.5f));
        _progress->setBarChangeRate(eng::Vec2(1, 1));
        _progress->setPercentage(0);
        _progress->setPosition(centreX, ringY);
        _progress->setScale(1.2f);
        addChild(_progress, 1);
        ringHeight = _progress->getBoundingBox().size.height;
    }

    _captionFile = localisedPicture(gameLanguage(), "English_loading.png", "loading.png");
    if (eng::Sprite* caption = eng::Sprite::create(_captionFile)) {
        caption->setPosition(centreX, ringY - ringHeight * 1.2f);
        caption->setScale(0.55f);
        addChild(caption, 1);
    }
    return true;
}

long LoadingScene::clockSeconds() {
    // The system clock as the engine reports it: the wall clock in a window, the virtual clock
    // in headless runs and tests, so that a replay takes the same steps.
    return static_cast<long>(std::floor(eng::systemSeconds()));
}

void LoadingScene::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    _startSeconds = clockSeconds();
    // The play screens' background loads with the atlases, on the loader threads, so that the
    // hand-over to the first screen does not stop to decode it.
    for (const std::string& file : loadedFirst()) {
        // The scene stays alive until its loads have answered.
        eng::RefPtr<LoadingScene> self(this);
        eng::TextureCache::getInstance().addImageAsync(file, [self, file](eng::Texture2D* texture) {
            if (!texture) eng::logWarning("loading: \"%s\" did not load; the game goes on without it", file.c_str());
            self->loadResource(texture);
        });
    }
}

void LoadingScene::onExit() {
    Layer::onExit();
    // Only this screen shows these pictures, and it is not shown again: the cache lets them go,
    // and with the sprites that still hold them they leave the renderer too (a full-screen
    // picture is megabytes there). Were it ever shown again, they would load from their files.
    for (const std::string& file : {std::string("loading_bg.png"), std::string("across.png"), _captionFile})
        eng::TextureCache::getInstance().removeTextureForKey(file);
}

void LoadingScene::update(float dt) {
    _elapsed += dt;
    float p = _elapsed / _duration * kRingFactor;
    if (!(p > _shownPercent)) p = _shownPercent;
    _shownPercent = p;
    if (_elapsed > _duration) {
        _elapsed = _duration;
        _shownPercent = kRingFactor;
        unscheduleUpdate();
    } else if (_progress) {
        _progress->setPercentage(p);
    }
}

void LoadingScene::loadResource(eng::Texture2D*) {
    ++_loadedCount;
    if (_loadedCount != static_cast<int>(loadedFirst().size())) return;

    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("image1.plist");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("skins.plist");
    GameDateManager::getInstance()->initDate();
    AudioManager::getInstance()->loadingAudios();
    loadSlicers();

    const long seconds = clockSeconds() - _startSeconds;
    if (static_cast<float>(seconds) > _duration) _duration = static_cast<float>(seconds);
    scheduleOnce([this](float dt) { start(dt); }, kHandOverDelay, "start");
}

void LoadingScene::loadSlicers() {
    Common::loadSlicer(180, GameDateManager::getInstance()->getSelectedSlicer());
    registerFrameFromImage("game_progressStrip.png", "game_progressStrip", eng::Rect(0, 0, 508, 96));
}

void LoadingScene::start(float) {
    registerFrameFromImage("bg_game.png", "bg_game", eng::Rect(0, 0, 1242, 2208));  // loaded already
    setLoadingFinished(true);
    std::string next = requestedStartScreen();
    clearStartScreenRequest();
    if (next.empty()) next = GameDateManager::getInstance()->getFirstGame() ? "help" : "menu";
    replaceWithStartScreen(next);
}
