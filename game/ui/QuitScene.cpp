/*
 * Places a title picture and a two-button menu on a layer, and wraps that layer in a scene of its
 * own. init writes this screen's code to the shared GameDateManager, and noCall copies it to
 * _lastScreen on the way back to the menu. The adverts are switched in onEnter and onExit, so they
 * follow the time the scene is on stage and not its creation.
 */
#include "game/ui/QuitScene.h"

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/ScreenKit.h"

eng::Scene* QuitScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (QuitScene* layer = QuitScene::create()) scene->addChild(layer);
    return scene;
}

QuitScene* QuitScene::create() { return eng::createRef<QuitScene>(); }

bool QuitScene::init() {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    GameDateManager* data = GameDateManager::getInstance();
    data->_curScreen = MODE_QUIT;
    const ui::VisibleArea visible = ui::visibleArea();
    const eng::Size& W = visible.size;

    if (eng::Sprite* title = ui::makeFrameSprite(ui::localPicture("English_quit_title.png", "quit_title.png"))) {
        title->setPosition(visible.origin.x + W.width * 0.5f, visible.origin.y + W.height * 0.88f);
        // A ratio of 2.0 gets the smaller title at 0.58, one of 1.78 gets 0.65.
        title->setScale(static_cast<double>(data->_screenRatio) > 1.8 ? 0.58f : 0.65f);
        addChild(title);
    }
    auto* menu = eng::Menu::create();
    if (auto* yes = ui::makeFrameButton(ui::localPicture("English_quit_yes.png", "quit_yes.png"), [this](eng::Ref*) { yesCall(); })) {
        yes->setPosition(W.width * 0.25f, W.height * 0.11f);
        yes->setScale(0.6f);
        menu->addChild(yes);
    }
    if (auto* no = ui::makeFrameButton(ui::localPicture("English_quit_no.png", "quit_no.png"), [this](eng::Ref*) { noCall(); })) {
        no->setPosition(W.width * 0.75f, W.height * 0.11f);
        no->setScale(0.6f);
        menu->addChild(no);
    }
    // The buttons' positions leave out the visible origin, so the menu carries it for both; the
    // title hangs on the layer itself and had to add it.
    menu->setPosition(visible.origin);
    addChild(menu);
    return true;
}

void QuitScene::onEnter() {
    NativeBridge::showAdMobMRect(true);
    NativeBridge::showAdMobBanner(false);
    BaseLayer::onEnter();
    open_onKeyReleased();
}

void QuitScene::onExit() {
    NativeBridge::showAdMobMRect(false);
    NativeBridge::showAdMobBanner(true);
    BaseLayer::onExit();
}

void QuitScene::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    BaseLayer::onKeyReleased(code, event);
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) noCall();
}

void QuitScene::yesCall() {
    if (ui::isLeavingScreen()) return;
    eng::Director::getInstance()->end();
}

void QuitScene::noCall() {
    // After Yes the director is already ending, so a back key released then must not start a fade
    // to the main menu.
    if (ui::isLeavingScreen() || eng::Director::getInstance()->isEnding()) return;
    GameDateManager* data = GameDateManager::getInstance();
    // Copied before leaveFor, which builds the next scene at once: a screen's init may overwrite
    // _curScreen, as this one's does.
    data->_lastScreen = data->_curScreen;
    ui::leaveFor(0.3f, [] { return MainGameScene::createScene(); }, "the main menu");
}
