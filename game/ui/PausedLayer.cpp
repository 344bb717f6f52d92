#include "game/ui/PausedLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "game/common/GameLanguage.h"
#include "game/common/DeviceLanguage.h"
#include "game/data/GameTexts.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"
#include "game/common/ScreenRoutes.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/ScreenKit.h"

namespace {

const char* soundFrame(bool on) { return on ? "buttonSound_open.png" : "buttonSound_close.png"; }

// The balls of the paused game move again: as many as the mode plays with (every ball in
// Trio, the deciding ball in the one-ball modes, whatever a test put on the board besides).
// While the game waits for the host's answer to an extra-life video they stay where they
// are: the game is over until the answer (or its time-out) says otherwise.
void restartBalls(GAME_MODE mode) {
    GameDateManager* data = GameDateManager::getInstance();
    GameScene* scene = data->getGameScene();
    const PlayMode* row = findPlayMode(mode);
    if (!scene || !row) return;
    if (data->isRewardedVideoPending() && data->isPendingVideoForLife()) return;
    scene->resumeClock();
    // Only the balls the pause stopped: one the game stopped (a level change) waits for the game.
    const std::size_t own = std::min(scene->_balls.size(), static_cast<std::size_t>(row->balls));
    for (std::size_t i = 0; i < own; ++i) scene->_balls[i]->releaseFromPause();
}

} // namespace

PausedLayer* PausedLayer::create() { return eng::createRef<PausedLayer>(); }

bool PausedLayer::init() {
    if (!BaseLayer::init(LAYER_PAUSED)) return false;
    _soundOn = GameDateManager::getInstance()->getButtonSound();
    initData();
    return true;
}

void PausedLayer::initData() {
    // The device's language as the platform reports it now, not the stored setting.
    const Language& language = deviceLanguageNow();
    const GAME_MODE mode = GameDateManager::getInstance()->_curScreen;
    const ui::VisibleArea visible = ui::visibleArea();
    const eng::Size& W = visible.size;

    if (const PlayMode* row = findPlayMode(mode)) {
        if (eng::Label* name = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(row->pauseName, language)))) {
            name->setPosition(W.width * 0.5f, W.height * 0.74f);
            name->setScale(1.2f);
            addChild(name);
        }
        if (eng::Label* caption = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::BestScore, language)))) {
            caption->setPosition(W.width * 0.5f, W.height * 0.63f);
            caption->setScale(0.65f);
            addChild(caption);
        }
        if (eng::Label* best = ui::makeLabel(ui::kNumberFont, std::to_string(GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(mode))))) {
            best->setPosition(W.width * 0.5f, W.height * 0.55f);
            addChild(best);
        }
    }

    auto* menu = eng::Menu::create();
    auto place = [&](eng::MenuItemSprite* item, float x) {
        if (!item) return;
        item->setPosition(W.width * x, W.height * 0.22f);
        item->setScale(kButtonScale);
        menu->addChild(item);
    };
    place(ui::makeFrameButton("pause_paused.png", [this](eng::Ref*) { pausedCall(); }), 0.14f);
    place(ui::makeFrameButton("pause_restart.png", [this](eng::Ref* sender) { restartCall(sender); }), 0.38f);
    place(ui::makeFrameButton("main_game.png", [this](eng::Ref*) { mainCall(); }), 0.62f);
    _soundItem = ui::makeFrameButton(soundFrame(_soundOn), [this](eng::Ref* sender) { soundCall(sender); });
    place(_soundItem, 0.86f);
    menu->setPosition(0, 0);
    addChild(menu);

    setPosition(visible.origin);
    NativeBridge::showAdMobBanner(true);
}

void PausedLayer::pausedCall() {
    if (_closed) return;
    _closed = true;
    ui::playButtonSound();
    eng::Director::getInstance()->resume();
    restartBalls(GameDateManager::getInstance()->_curScreen);
    // Gone from the scene, it must outlive this call, which its own button may have made.
    eng::RefPtr<PausedLayer> keep(this);
    removeFromParent();
    NativeBridge::showAdMobBanner(false);
}

void PausedLayer::restartCall(eng::Ref*) {
    if (_closed || ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager* data = GameDateManager::getInstance();
    const GAME_MODE mode = data->_curScreen;
    if (isPlayMode(mode)) {
        const GAME_MODE previous = data->_lastScreen;
        data->_lastScreen = mode;
        // A game that cannot be rebuilt stays paused under the overlay rather than running on.
        if (ui::leaveFor(0.35f, [mode] { return createModeScene(mode); }, gameModeName(mode))) leaveResumed();
        else data->_lastScreen = previous;
    }
    NativeBridge::showAdMobBanner(false);
}

void PausedLayer::mainCall() {
    if (_closed || ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager* data = GameDateManager::getInstance();
    data->_lastScreen = data->_curScreen;
    if (ui::leaveFor(0.35f, [] { return MainGameScene::createScene(); }, "the main menu")) leaveResumed();
    NativeBridge::showAdMobBanner(false);
}

// The scene is being replaced: the engine goes on so the fade can run (the old scene is
// frozen by the fade itself).
void PausedLayer::leaveResumed() {
    _closed = true;
    eng::Director::getInstance()->resume();
}

void PausedLayer::soundCall(eng::Ref*) {
    GameDateManager* data = GameDateManager::getInstance();
    if (data->getButtonSound()) {
        data->setButtonSound(false);
        ui::setButtonFrame(_soundItem, soundFrame(false));
    } else {
        data->setButtonSound(true);
        ui::playButtonSound();
        ui::setButtonFrame(_soundItem, soundFrame(true));
    }
}
