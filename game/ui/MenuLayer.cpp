/*
 * Lays three buttons in a row and answers their presses: a handler shrinks its button for a
 * moment, then works through the shared data store, the screen routes or the native bridge. The
 * shop and leaderboard presses depend on _mode, and the leaderboard press also on the store's
 * _curScreen. init() sets _mode to none, so an owner that needs another mode sets it after
 * create().
 */
#include "game/ui/MenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/MenuItem.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/common/ScreenRoutes.h"
#include "game/ui/ScreenKit.h"

namespace {
const char* soundFrame(bool on) { return on ? "buttonSound_open.png" : "buttonSound_close.png"; }
} // namespace

MenuLayer* MenuLayer::create() { return eng::createRef<MenuLayer>(); }

bool MenuLayer::init() {
    if (!Menu::init()) return false;
    _mode = MODE_NONE;
    const eng::Size visible = ui::visibleArea().size;
    const float y = visible.height * 0.162f;
    // A button that could not be made is skipped and its member stays null; the others keep their
    // places, and pressAnimation() accepts the null.
    auto place = [&](eng::MenuItemSprite* item, float x) {
        if (!item) return;
        item->setScale(kItemScale);
        item->setPosition(x, y);
        addChild(item);
    };
    _storeItem = ui::makeFrameButton("main_store.png", [this](eng::Ref*) { storeCall(); });
    place(_storeItem, visible.width * 0.26f);
    _centerItem = ui::makeFrameButton("main_center.png", [this](eng::Ref*) { centerCall(); });
    place(_centerItem, visible.width * 0.5f);
    _soundItem = ui::makeFrameButton(soundFrame(GameDateManager::getInstance()->getButtonSound()),
                                     [this](eng::Ref*) { buttonSound(); });
    place(_soundItem, visible.width * 0.74f);
    setPosition(0, 0);
    return true;
}

void MenuLayer::pressAnimation(eng::MenuItemSprite* item) {
    if (!item) return;
    item->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, kPressedScale), eng::ScaleTo::create(0.2f, kItemScale)));
}

void MenuLayer::storeCall() {
    // A second press while the screen is already changing stops here, before it can overwrite
    // _lastScreen.
    if (ui::isLeavingScreen()) return;
    pressAnimation(_storeItem);
    ui::playButtonSound();
    GameDateManager* data = GameDateManager::getInstance();
    const GAME_MODE previous = data->_lastScreen;
    data->_lastScreen = data->_curScreen;
    // The callback gets a copy of the mode, so it needs nothing from this layer when it runs.
    const GAME_MODE mode = _mode;
    // The shop learns from _mode which game to return to; while it is missing nothing changes.
    if (!ui::leaveFor(0.3f, [mode] { return createShopScene(mode); }, "the shop")) data->_lastScreen = previous;
}

void MenuLayer::centerCall() {
    pressAnimation(_centerItem);
    ui::playButtonSound();
    const GAME_MODE screen = GameDateManager::getInstance()->_curScreen;
    // The end screen needs a play mode to choose a board, and the main menu passes -1; otherwise
    // the press ends with the animation and the click.
    if (screen == MODE_END && isPlayMode(_mode)) NativeBridge::showLeaderboard(_mode);
    else if (screen == MODE_MAIN_MENU) NativeBridge::showLeaderboard(-1);
}

void MenuLayer::buttonSound() {
    pressAnimation(_soundItem);
    GameDateManager* data = GameDateManager::getInstance();
    if (data->getButtonSound()) {
        data->setButtonSound(false);
        ui::setButtonFrame(_soundItem, soundFrame(false));
    } else {
        data->setButtonSound(true);
        ui::playButtonSound();  // audible now that the sound is on
        ui::setButtonFrame(_soundItem, soundFrame(true));
    }
}
