/*
 * Builds the help screen and decides where it leads. The picture is set up once in init and holds
 * no state; a touch and the back key both end in closeCall, which notes MODE_HELP as the previous
 * screen and hands ui::leaveFor a function that creates the next scene.
 */
#include "game/ui/HelpLayer.h"

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/common/ScreenRoutes.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/ScreenKit.h"

eng::Scene* HelpLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (HelpLayer* layer = HelpLayer::create()) scene->addChild(layer);
    return scene;
}

HelpLayer* HelpLayer::create() { return eng::createRef<HelpLayer>(); }

bool HelpLayer::init() {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    GameDateManager::getInstance()->_curScreen = MODE_HELP;
    const ui::VisibleArea visible = ui::visibleArea();
    if (eng::Sprite* picture = eng::Sprite::create(ui::localPicture("English_bg_help.png", "bg_help.png"))) {
        const eng::Size size = picture->getContentSize();
        // The size check keeps an empty picture from dividing by zero. Each axis has its own
        // factor, so the picture fills the area without keeping its proportions: 1000 x 2000 shown
        // in 500 x 800 is scaled by 0.5 and 0.4.
        if (size.width > 0 && size.height > 0)
            picture->setScale(visible.size.width / size.width, visible.size.height / size.height);
        picture->setPosition(visible.origin.x + visible.size.width * 0.5f, visible.origin.y + visible.size.height * 0.5f);
        addChild(picture);
    }
    NativeBridge::showAdMobBanner(false);
    open_onKeyReleased();
    return true;
}

bool HelpLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    closeCall();
    return false;
}

void HelpLayer::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    BaseLayer::onKeyReleased(code, event);
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) closeCall();
}

void HelpLayer::closeCall() {
    // A second close in the same frame would build a second screen over the first one's
    // screen codes (and read "firstGame" after the first game has cleared it).
    if (ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager* data = GameDateManager::getInstance();
    data->_lastScreen = MODE_HELP;
    // The flag is read here rather than inside the lambdas, so the destination is settled when
    // closing starts.
    if (data->getFirstGame())
        ui::leaveFor(0.3f, [] { return createModeScene(MODE_CLASSIC); }, "the first Classic game");
    else
        ui::leaveFor(0.3f, [] { return MainGameScene::createScene(); }, "the main menu");
}
