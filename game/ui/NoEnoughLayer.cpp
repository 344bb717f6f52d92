/*
 * Builds the dialog as a white panel over a dimmed screen and handles its two answers. Text and
 * buttons are children of the panel and use its coordinates, while the extra close area belongs to
 * the layer itself. Closing can come from the button or from that area, and asking for coins from
 * the yes button; closeCall and freeCoin share _closed, so whichever runs first decides and the
 * dialog is removed once.
 */
#include "game/ui/NoEnoughLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/common/GameLanguage.h"
#include "game/data/GameTexts.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"
#include "game/ui/RateLayer.h"
#include "game/ui/ScreenKit.h"

NoEnoughLayer* NoEnoughLayer::create() { return eng::createRef<NoEnoughLayer>(); }

bool NoEnoughLayer::init() {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    GameDateManager* data = GameDateManager::getInstance();
    const eng::Size W = ui::visibleArea().size;
    const Language& language = gameLanguage();
    const bool shortScreen = screenRatioVariant(data->_screenRatio) == RATIO_SHORT;

    if (auto* dimming = eng::LayerColor::create(eng::Color4B(0, 0, 0, 130))) {
        dimming->setScaleY(5);
        addChild(dimming);
    }
    auto* panel = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 2 * W.width * _panelScale, W.height * 0.38f);
    // With this switched off the anchor set below counts, so the position given is the panel's
    // centre.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    panel->setPosition(W.width * 0.5f, W.height * (shortScreen ? 0.525f : 0.535f));
    addChild(panel);
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;

    const float textScale = shortScreen ? 0.7f : 0.85f;
    eng::Label* first = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::NoEnoughLine1, language)));
    eng::Label* second = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::NoEnoughLine2, language)));
    if (first) {
        first->setColor(eng::Color3B(0, 0, 0));
        first->setScale(textScale);
        first->setPosition(pw * 0.5f, ph * 0.85f - first->getBoundingBox().size.height * 0.8f);
        panel->addChild(first);
    }
    if (second) {
        second->setColor(eng::Color3B(0, 0, 0));
        second->setScale(textScale);
        // If the first line could not be made, the second takes its place from the 85% height
        // instead.
        const float firstY = first ? first->getPositionY() : ph * 0.85f;
        const float firstHeight = first ? first->getBoundingBox().size.height : 0;
        second->setPosition(pw * 0.5f, firstY - firstHeight - 10);
        panel->addChild(second);
    }

    _closeSprite = ui::makeFrameSprite("extra_close.png");
    ui::addIfAny(this, _closeSprite);

    auto* menu = eng::Menu::create();
    eng::MenuItemSprite* yes = ui::makeFrameButton(ui::localPicture("English_noenough_yes.png", "noenough_yes.png"),
                                                   [this](eng::Ref*) { freeCoin(); });
    eng::MenuItemSprite* close = ui::makeFrameButton("extra_close.png", [this](eng::Ref*) { closeCall(); });
    if (yes) {
        yes->setScale(shortScreen ? 0.62f : 0.75f);
        // Half the button's height is added so that its lower edge, not its centre, sits at 7% of
        // the panel.
        yes->setPosition(pw * 0.5f, ph * 0.07f + yes->getBoundingBox().size.height * 0.5f);
        menu->addChild(yes);
    }
    if (close) {
        const eng::Size box = close->getBoundingBox().size;
        // The centre lies 0.9 of the button's size in from the corner, which leaves 0.4 of that
        // size free: a 50-point button has 20 points of space on both sides.
        close->setPosition(pw - box.width * 0.9f, ph - box.height * 0.9f);
        menu->addChild(close);
    }
    menu->setPosition(0, 0);
    panel->addChild(menu);

    // The close area takes the close button's place numbers, but in the dialog's own space.
    if (_closeSprite) {
        // An opacity of 1 out of 255 hides the sprite in practice, while its bounding box still
        // serves the test in onTouchBegan.
        _closeSprite->setOpacity(1);
        if (close) _closeSprite->setPosition(close->getPosition());
    }
    NativeBridge::showAdMobBanner(false);
    return true;
}

bool NoEnoughLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (_closeSprite && _closeSprite->getBoundingBox().containsPoint(touch->getLocation())) closeCall();
    return true;
}

// One touch may hit both the button and the close area, so a second call has to end here, before
// the dialog is removed again.
void NoEnoughLayer::closeCall() {
    if (_closed) return;
    _closed = true;
    NativeBridge::showAdMobBanner(false);
    removeFromParent();
}

void NoEnoughLayer::freeCoin() {
    if (_closed) return;
    // Set before any request is made, so a second press on yes cannot ask for another video or
    // open another rate dialog.
    _closed = true;
    NativeBridge::showAdMobBanner(false);
    GameDateManager* data = GameDateManager::getInstance();
    // While a video is on its way, the press neither counts as a request nor brings the rate
    // dialog over it: the answer to the first request is still to come.
    if (data->isRewardedVideoPending()) {
        eng::log("not enough coins: a rewarded video is already pending; this press waits for it");
    } else if (data->isRated()) {
        NativeBridge::showRewardedVideo(false);
    } else if (eng::Node* parent = getParent()) {
        // The rate dialog is added to the parent because this dialog is removed right after; as a
        // child of it, it would vanish too.
        if (RateLayer* rate = RateLayer::create()) parent->addChild(rate, RateLayer::kTag, RateLayer::kTag);
    }
    // Removal comes last: it can release this object, and getParent above needs the link that it
    // cuts.
    removeFromParent();
}
