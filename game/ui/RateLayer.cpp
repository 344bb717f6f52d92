/*
 * Lays a panel picture over the screen with a close and a rate button on it, and removes itself
 * when either is tapped. Both handlers share _closed, so only the first tap counts, and both turn
 * off the banner that init turned on.
 */
#include "game/ui/RateLayer.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/ui/ScreenKit.h"

RateLayer* RateLayer::create() { return eng::createRef<RateLayer>(); }

bool RateLayer::init() {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    const eng::Size W = ui::visibleArea().size;
    if (eng::Sprite* background = eng::Sprite::create(ui::localPicture("English_rateBg.png", "rateBg.png"))) {
        const eng::Size b = background->getContentSize();
        // The panel is drawn 2 * W.width * _panelScale wide whatever the picture's own width: with
        // 640, 0.5 and a picture 800 wide the scale is 0.8. A zero width would divide by zero.
        if (b.width > 0) background->setScale(2 * W.width * _panelScale / b.width);
        background->setPosition(W.width * 0.5f, W.height * 0.55f);
        addChild(background);

        auto* menu = eng::Menu::create();
        if (auto* close = ui::makeFrameButton("extra_close.png", [this](eng::Ref*) { closeCall(); })) {
            close->setScale(1.5f);
            // In the panel's own unscaled units, since the menu is its child and scales with it.
            close->setPosition(b.width * 0.85f, b.height * 0.9f);
            menu->addChild(close);
        }
        if (auto* rate = ui::makeFrameButton(ui::localPicture("English_rateBut.png", "rateBut.png"), [this](eng::Ref*) { rateCall(); })) {
            rate->setScale(1.2f);
            rate->setPosition(b.width * 0.5f, b.height * 0.155f);
            menu->addChild(rate);
        }
        menu->setPosition(0, 0);
        background->addChild(menu);
    }
    NativeBridge::showAdMobBanner(true);
    return true;
}

void RateLayer::rateCall() {
    if (_closed) return;
    _closed = true;
    // Records the tap itself; no result comes back from rateApp.
    GameDateManager::getInstance()->setRate(true);
    ui::playButtonSound();
    NativeBridge::showAdMobBanner(false);
    // The host's rating page opens after the dialog is gone, which keeps this layer alive
    // until the call has returned.
    eng::RefPtr<RateLayer> keep(this);
    removeFromParent();
    NativeBridge::rateApp();
}

void RateLayer::closeCall() {
    if (_closed) return;
    _closed = true;
    ui::playButtonSound();
    NativeBridge::showAdMobBanner(false);
    // Kept last, as it may drop the final reference to the layer.
    removeFromParent();
}
