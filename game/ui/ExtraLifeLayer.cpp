/*
 * Offers a lost game one more life for coins or for a rewarded video, against a countdown. Paying,
 * asking for the video and closing all pass through answer(), which lets just the first of them
 * through and stops the clock. Paying resumes the GameScene that is this layer's parent, while
 * closing stores a new best level and opens the end screen. After a video request the layer
 * removes itself, so the wait for a reply is a timer on the parent node instead.
 */
#include "game/ui/ExtraLifeLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "game/common/GameLanguage.h"
#include "game/data/GameTexts.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"
#include "game/field/GameScene.h"
#include "game/ui/EndLayer.h"
#include "game/ui/ScreenKit.h"

namespace {

// init starts the countdown and the ring's action under this key and this tag, and answer() stops
// them by the same two, so each pair must stay in step.
constexpr const char* kCountdownKey = "antiClock";
constexpr int kRingActionTag = 1;

struct OfferScales {
    float ring, count, buttons, close;
};
// One set of scales is picked for the whole panel. The second and third sets differ only in the
// size of the coin and video buttons, 0.5 against 0.6.
OfferScales offerScales(float screenRatio) {
    return pickByScreenRatio(screenRatio, OfferScales{0.6f, 1.3f, 0.4f, 0.8f}, OfferScales{0.8f, 1.6f, 0.5f, 1.0f},
                             OfferScales{0.8f, 1.6f, 0.6f, 1.0f});
}

} // namespace

ExtraLifeLayer* ExtraLifeLayer::create(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    return eng::createRef<ExtraLifeLayer>(outlines, extremes, mode);
}

bool ExtraLifeLayer::init(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    GameDateManager* data = GameDateManager::getInstance();
    const ui::VisibleArea visible = ui::visibleArea();
    const eng::Size& W = visible.size;
    setPosition(visible.origin);
    _mode = mode;
    _outlineList = outlines;
    _extremesList = extremes;

    // _panelScale is doubled to give the share of the screen width: 0.43 makes a panel 86% wide,
    // 0.36 one 72% wide.
    auto* panel = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 2 * W.width * _panelScale, W.height * 0.38f);
    // With the anchor in force and set to the middle, the position below places the panel's
    // centre.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    panel->setPosition(W.width * 0.5f, W.height * 0.55f);
    addChild(panel);
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;
    const OfferScales scales = offerScales(data->_screenRatio);

    if (eng::Label* title = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::ExtraLifeTitle, gameLanguage())))) {
        title->setColor(eng::Color3B(0, 0, 0));
        title->setPosition(pw * 0.5f, ph * 0.48f);
        panel->addChild(title);
    }

    auto* menu = eng::Menu::create();
    if ((_closeItem = ui::makeFrameButton("extra_close.png", [this](eng::Ref*) { closeCall(); }))) {
        _closeItem->setScale(scales.close);
        const eng::Size box = _closeItem->getBoundingBox().size;
        // The button's centre lies 0.9 of its size in from the corner, which leaves a margin of
        // 0.4: a button 50 wide is centred 45 from the right edge and ends 20 short of it. The
        // scale is set first because the box depends on it.
        _closeItem->setPosition(pw - box.width * 0.9f, ph - box.height * 0.9f);
        menu->addChild(_closeItem);
    }
    if ((_coinItem = ui::makeFrameButton("extra_coin.png", [this](eng::Ref*) { coinGetLife(); }))) {
        _coinItem->setScale(scales.buttons);
        // The button's lower edge stands at 8% of the panel's height whatever its scale. The two
        // buttons mirror each other, at 24.6% and 75.4% of the width.
        _coinItem->setPosition(pw * 0.246f, ph * 0.08f + _coinItem->getBoundingBox().size.height * 0.5f);
        menu->addChild(_coinItem);
    }
    if ((_videoItem = ui::makeFrameButton("extra_video.png", [this](eng::Ref*) { videoGetLife(); }))) {
        _videoItem->setScale(scales.buttons);
        _videoItem->setPosition(pw * 0.754f, ph * 0.08f + _videoItem->getBoundingBox().size.height * 0.5f);
        menu->addChild(_videoItem);
    }
    menu->setPosition(0, 0);
    panel->addChild(menu);

    // The ring, the white face and the number share this centre. They are added in this order so
    // that the face covers the ring and the number stays readable on the face.
    const eng::Vec2 ringAt(pw * 0.5f, ph * 0.92f);
    if (eng::Sprite* black = ui::makeFrameSprite("extra_black.png")) {
        _ring = eng::ProgressTimer::create(black);
        _ring->setType(eng::ProgressTimer::Type::RADIAL);
        _ring->setMidpoint(eng::Vec2(0.5f, 0.5f));
        _ring->setBarChangeRate(eng::Vec2(1, 1));
        _ring->setPercentage(100);
        _ring->setReverseDirection(true);
        _ring->setPosition(ringAt);
        _ring->setScale(scales.ring);
        panel->addChild(_ring);
    }
    if (eng::Sprite* face = ui::makeFrameSprite("extra_white.png")) {
        face->setPosition(ringAt);
        face->setScale(scales.ring);
        panel->addChild(face);
    }
    if ((_countLabel = ui::makeLabel(ui::kNumberFont, std::to_string(kCountdownSeconds)))) {
        _countLabel->setColor(eng::Color3B(0, 0, 0));
        _countLabel->setPosition(ringAt);
        _countLabel->setScale(scales.count);
        panel->addChild(_countLabel);
    }

    _countdown = kCountdownSeconds;
    // The first tick comes after one second and the fifth ends the offer, so the repeat count of 6
    // leaves room to spare. It is answer() that stops the timer, not the count running out.
    schedule([this](float dt) { antiClock(dt); }, 1.0f, 6, 1.0f, kCountdownKey);
    // The ring takes 5.1 s to empty, slightly longer than the five ticks, so it doesn't run out
    // before the offer closes.
    if (_ring) {
        eng::Action* empty = eng::ProgressTo::create(kRingSeconds, 0);
        empty->setTag(kRingActionTag);
        _ring->runAction(empty);
    }
    NativeBridge::showAdMobBanner(false);
    return true;
}

// The first caller gets true and may act; later ones get false and must do nothing. Without this,
// a press in the same moment as the last tick could both resume the game and end it.
bool ExtraLifeLayer::answer() {
    if (_answered) return false;
    _answered = true;
    unschedule(kCountdownKey);
    if (_ring) _ring->stopActionByTag(kRingActionTag);
    return true;
}

// From 5 the ticks show 4, 3, 2 and 1; the fifth brings the count to 0, which is never shown, and
// takes the same way out as the close button.
void ExtraLifeLayer::antiClock(float) {
    if (_answered) return;
    _countdown -= 1;
    if (_countdown >= 1) {
        if (_countLabel) _countLabel->setString(std::to_string(_countdown));
        return;
    }
    closeCall();
}

void ExtraLifeLayer::coinGetLife() {
    ui::playButtonSound();
    if (_answered) return;
    GameDateManager* data = GameDateManager::getInstance();
    if (data->getCoin() < kLifePrice) return;  // the countdown goes on
    // The offer is marked as answered only once the price is known to be covered. With 149 coins
    // the method has already returned and the video can still be chosen; with 150 the life is
    // bought and the balance becomes 0.
    answer();
    data->setCoin(data->getCoin() - kLifePrice);
    // Removing the layer from its parent may drop the last reference to it, so this one keeps it
    // alive until the method returns.
    eng::RefPtr<ExtraLifeLayer> keep(this);
    if (auto* scene = dynamic_cast<GameScene*>(getParent())) scene->extraLife_Resume();
    removeFromParent();
}

void ExtraLifeLayer::videoGetLife() {
    ui::playButtonSound();
    if (!answer()) return;
    NativeBridge::showRewardedVideo(true);
    eng::RefPtr<ExtraLifeLayer> keep(this);
    // The wait has to be armed before removeFromParent, while getParent still gives the scene. It
    // runs on the scene because a timer on this layer would not outlast the removal.
    if (eng::Node* scene = getParent()) waitForExtraLifeVideo(scene);
    removeFromParent();
}

void ExtraLifeLayer::closeCall() {
    // This test comes before answer(), so a call during a change of screen returns without using
    // up the offer.
    if (ui::isLeavingScreen()) return;
    ui::playButtonSound();
    if (!answer()) return;
    GameDateManager* data = GameDateManager::getInstance();
    // Only a strictly better level counts: with a best of 12, reaching 12 again neither stores nor
    // submits anything, while 13 does both. It must happen before the end screen is built, since
    // that screen reads the best level.
    if (data->_level > GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(_mode))) {
        GameDateManager::getInstance()->setBestLevel(static_cast<GAME_MODE>(_mode), data->_level);
        data->submitScore(_mode);
    }
    // This records the screen being left, and must come before EndLayer::init, which sets
    // _curScreen to MODE_END.
    data->_lastScreen = data->_curScreen;
    const PieceList outlines = _outlineList;
    const PieceList extremes = _extremesList;
    const GAME_MODE mode = _mode;
    // The builder captures the local copies by reference, so it may run only before closeCall
    // returns; a builder kept for later would need them by value.
    ui::leaveFor(0.5f, [&] { return EndLayer::scene(outlines, extremes, mode); }, "the end screen");
}

void waitForExtraLifeVideo(eng::Node* playScene) {
    playScene->scheduleOnce(
        [](float) {
            GameDateManager* data = GameDateManager::getInstance();
            // When the timer fires, a request that is no longer pending, or a pending one that
            // isn't for a life, is left alone. The lambda captures nothing and asks
            // GameDateManager afresh, since the offer layer is gone by then.
            if (!data->isRewardedVideoPending() || !data->isPendingVideoForLife()) return;
            eng::log("extra life: no answer to the video in %.0f s; the game ends as if it were declined",
                     ExtraLifeLayer::kVideoAnswerSeconds);
            data->resumeVideoFaid();
        },
        ExtraLifeLayer::kVideoAnswerSeconds, ExtraLifeLayer::kVideoWaitKey);
}
