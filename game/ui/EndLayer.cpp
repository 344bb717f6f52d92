/*
 * Builds the screen a finished game ends on, from the slice outlines, the mode and the level kept
 * in GameDateManager. init credits the coins first and builds the nodes afterwards, so the balance
 * is already final while addCoinSetting still steps the label from _shownCoins up to _targetCoins.
 * When _backFromShop is set the two values start equal, and neither credit nor count takes place.
 * delayAdsShow runs once from its own timer and relies on flags in GameDateManager, which outlive
 * this layer. playGame and modesCall lead away through ui::leaveFor, and each records MODE_END as
 * the last screen first.
 */
#include "game/ui/EndLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/common/GameLanguage.h"
#include "game/data/GameTexts.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/common/ScreenRoutes.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/MenuLayer.h"
#include "game/ui/MoreLayers.h"
#include "game/ui/PassingProgressItem.h"
#include "game/ui/ScreenKit.h"

namespace {
constexpr const char* kCountTimer = "addCoinSetting";
constexpr const char* kAdsTimer = "delayAdsShow";

// The finished mode's name as its card shows it (Classic's for a code that is no mode).
slicefield::TextId titleOf(GAME_MODE mode) {
    const PlayMode* row = findPlayMode(mode);
    return row ? row->cardName : kPlayModes.front().cardName;
}
} // namespace

// When the layer can't be created the scene is still returned, only empty, so the caller has
// something to switch to.
eng::Scene* EndLayer::scene(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    eng::Scene* scene = eng::Scene::create();
    if (EndLayer* layer = EndLayer::create(outlines, extremes, mode)) scene->addChild(layer);
    return scene;
}

EndLayer* EndLayer::create(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    return eng::createRef<EndLayer>(outlines, extremes, mode);
}

// The order matters at the top: the base layer first, then the mode and lists that the later parts
// read, then the credit, then the nodes. The picture and label blocks are guarded one by one, so a
// missing picture leaves a gap and the rest of the screen still comes up.
bool EndLayer::init(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    _mode = mode;
    GameDateManager* data = GameDateManager::getInstance();
    // This has to be set while the screen is being built: ShopLayer::backCall copies _curScreen
    // into _lastScreen straight after building the screen it returns to.
    data->_curScreen = MODE_END;
    _outlineList = outlines;
    _extremesList = extremes;
    const ui::VisibleArea visible = ui::visibleArea();
    const eng::Size& W = visible.size;
    setPosition(visible.origin);

    // The credit is stored at once; the label only catches up with it.
    _shownCoins = data->getCoin();
    // With 120 coins and level 7 the target is 120 + 7 * 10 = 190. The product is taken in long
    // long so that it can't overflow before addCoins limits the sum. After the shop the target is
    // the balance itself, and the setCoin below writes back the same number.
    _targetCoins = data->_backFromShop ? _shownCoins
                                       : GameDateManager::addCoins(_shownCoins, static_cast<long long>(data->_level) * kCoinsPerLevel);
    data->setCoin(_targetCoins);

    const Language& language = gameLanguage();
    if (eng::Sprite* background = ui::makeFrameSprite("bg_game")) {
        background->setPosition(W.width * 0.5f, W.height * 0.5f);
        const eng::Size size = background->getContentSize();
        // Each axis gets its own factor, so the picture fills the area exactly even if its
        // proportions change. The size test keeps an empty picture from causing a division by
        // zero.
        if (size.width > 0 && size.height > 0) background->setScale(W.width / size.width, W.height / size.height);
        addChild(background, 0);
    }
    eng::Sprite* coin = ui::makeFrameSprite("coin.png");
    if (coin) {
        coin->setPosition(W.width * 0.9f, W.height * 0.96f);
        coin->setScale(0.75f);
        addChild(coin, 0);
    }
    // The label starts at the old balance, not the stored one, so that the count has somewhere to
    // start from. Its anchor is the middle of its right edge: extra digits grow to the left, away
    // from the coin.
    if ((_coinLabel = eng::Label::createWithBMFont(ui::kNumberFont, std::to_string(_shownCoins)))) {
        _coinLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
        if (coin)
            _coinLabel->setPosition(coin->getPositionX() - coin->getBoundingBox().size.width * 0.5f - 15, coin->getPositionY());
        _coinLabel->setScale(0.9f);
        addChild(_coinLabel, 0);
    }
    if (eng::Label* name = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(titleOf(_mode), language)))) {
        name->setPosition(W.width * 0.5f, W.height * 0.86f);
        name->setScale(1.4f);
        addChild(name, 0);
    }
    // The finished game's best level, also on the screen rebuilt after the shop, when the
    // previous-screen code is the end screen's own.
    if (PassingProgressItem* progress = PassingProgressItem::createForMode(_mode)) {
        progress->setPosition(W.width * 0.5f, W.height * 0.8f);
        addChild(progress, 0);
    }
    eng::Label* caption = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::BestScore, language)));
    if (caption) {
        caption->setPosition(W.width * 0.5f, W.height * 0.72f);
        caption->setScale(0.6f);
        addChild(caption, 0);
    }
    // ExtraLifeLayer::closeCall stores a new record before it builds this screen, so the number
    // read here already includes the game just finished.
    if (eng::Label* best = ui::makeLabel(ui::kNumberFont, std::to_string(GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(_mode))))) {
        best->setColor(eng::Color3B(255, 255, 255));
        // The number hangs under the caption with a gap of 5. On a screen 1000 high, with a
        // caption 40 high and a number 60 high, its centre is at 720 - 20 - 30 - 5 = 665. Without
        // a caption the first half-height is 0.
        const float captionHalf = caption ? caption->getBoundingBox().size.height * 0.5f : 0;
        best->setPosition(W.width * 0.5f, W.height * 0.72f - captionHalf - best->getBoundingBox().size.height * 0.5f - 5);
        addChild(best, 2);
    }
    // The stack starts 11% of the screen height too low and slides up into place in half a second.
    if ((_slices = MoreLayers::create(_outlineList, _extremesList))) {
        _slices->setPosition(0, -W.height * 0.11f);
        _slices->runAction(eng::MoveTo::create(0.5f, eng::Vec2(0, 0)));
        addChild(_slices, 0);
    }

    auto* menu = eng::Menu::create();
    eng::MenuItemSprite* modes = ui::makeFrameButton(ui::localPicture("end_modes.png", "end_modes.png"), [this](eng::Ref*) { modesCall(); });
    eng::MenuItemSprite* replay = ui::makeFrameButton(ui::localPicture("end_play.png", "end_play.png"), [this](eng::Ref*) { playGame(); });
    // The buttons stack upwards from 21.5% of the height with gaps of 15. On a screen 1000 high
    // with both buttons 100 high after scaling, modes is centred at 215 + 50 + 15 = 280, its top
    // is 330, and replay is centred at 330 + 50 + 15 = 395. Without the modes button, replay takes
    // the lower place.
    float modesTop = W.height * 0.215f;
    if (modes) {
        // The scale must be set before the bounding box is read, because the box height used for
        // stacking is the scaled one.
        modes->setScale(0.65f);
        const float h = modes->getBoundingBox().size.height;
        modes->setPosition(W.width * 0.5f, W.height * 0.215f + h * 0.5f + 15);
        modesTop = modes->getPositionY() + h * 0.5f;
    }
    if (replay) {
        replay->setScale(0.65f);
        replay->setPosition(W.width * 0.5f, modesTop + replay->getBoundingBox().size.height * 0.5f + 15);
        menu->addChild(replay);
    }
    if (modes) menu->addChild(modes);
    // The buttons were placed in the layer's coordinates, so the menu has to sit at the layer's
    // own origin.
    menu->setPosition(0, 0);
    addChild(menu, 0);

    if (MenuLayer* bar = MenuLayer::create()) {
        bar->_mode = _mode;
        bar->setPosition(0, 0);
        addChild(bar, 0);
    }
    buildBadge(W);

    // After a delay of 0.6 s the label gains 5 coins every 0.04 s. Level 7 earns 70 coins, which
    // takes 14 ticks, or a little over half a second; a level of 50 takes 100 ticks, about 4 s.
    if (!data->_backFromShop)
        schedule([this](float dt) { addCoinSetting(dt); }, kCountInterval, eng::Node::REPEAT_FOREVER, kCountDelay, kCountTimer);
    scheduleOnce([this](float dt) { delayAdsShow(dt); }, kAdsDelay, kAdsTimer);

    NativeBridge::showAdMobBanner(true);
    // Without this call onKeyReleased gets no keys and the back key does nothing here.
    open_onKeyReleased();
    return true;
}

// Everything inside the badge is placed in the badge's own unscaled size, so the later scaling and
// tilting move the coin, the plus and the amount along with it.
void EndLayer::buildBadge(const eng::Size& W) {
    _badge = ui::makeFrameSprite("end_circle.png");
    if (!_badge) return;
    // The layer already sits at the visible origin, so the badge's place counts from it
    // once: counted twice, it would stand off the right edge of a tall phone and over the
    // best level on a 4:3 screen.
    _badge->setPosition(W.width * 0.785f, W.height * 0.46f);
    const float cw = _badge->getContentSize().width;
    const float ch = _badge->getContentSize().height;
    eng::Sprite* coin = ui::makeFrameSprite("coin.png");
    float coinY = ch * 0.5f;
    if (coin) {
        // The coin's centre lies 1.1 coin heights below the top edge: 200 - 55 = 145 for a badge
        // 200 high and a coin 50 high. The plus shares this height, or the badge's middle when
        // there is no coin.
        coinY = ch - coin->getBoundingBox().size.height * 1.1f;
        coin->setPosition(cw * 0.63f, coinY);
    }
    if (eng::Label* plus = ui::makeLabel(ui::kNumberFont, "+")) {
        plus->setScale(1.4f);
        plus->setPosition(cw * 0.3f, coinY);
        _badge->addChild(plus);
    }
    // Worked out from the level, not from _targetCoins - _shownCoins, which is 0 on the screen
    // rebuilt after the shop.
    const int earned = GameDateManager::getInstance()->_level * kCoinsPerLevel;
    if (eng::Label* amount = ui::makeLabel(ui::kNumberFont, std::to_string(earned))) {
        amount->setScale(1.15f);
        amount->setPosition(cw * 0.5f, amount->getBoundingBox().size.height * 0.95f);
        _badge->addChild(amount);
    }
    ui::addIfAny(_badge, coin);

    // It fades in from nothing, then settles smaller and tilted.
    _badge->setOpacity(0);
    // The steps take 0.2 + 0.3 + 0.5 = 1 s, since the scaling and the turning in the Spawn run
    // side by side.
    _badge->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeIn::create(0.3f),
                                            eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.69f), eng::RotateTo::create(0.5f, 20))));
    addChild(_badge, 11);
}

void EndLayer::onEnter() { BaseLayer::onEnter(); }

// Only the label changes here; the balance was stored in init, so leaving in the middle of the
// count loses no coins.
void EndLayer::addCoinSetting(float) {
    // Stepped in a wider type: a count that ends at the top of an int never wraps round.
    const long long next = static_cast<long long>(_shownCoins) + kCountStep;
    // The test is strict, so a step that lands on the target or beyond it goes to the ending
    // below: from 185 with a target of 190, next is 190, the exact target is shown and the timer
    // stops in the same tick.
    if (next < _targetCoins) {
        _shownCoins = static_cast<int>(next);
        if (_coinLabel) _coinLabel->setString(std::to_string(_shownCoins));
        return;
    }
    _shownCoins = _targetCoins;
    if (_coinLabel) _coinLabel->setString(std::to_string(_targetCoins));
    unschedule(kCountTimer);
}

void EndLayer::delayAdsShow(float) {
    // One interstitial per finished game: the screen rebuilt after the shop shows none again
    // (but shows it when the player left for the shop before it came).
    GameDateManager* data = GameDateManager::getInstance();
    if (!data->_interstitialDue || data->_interstitialShown) return;
    // The flag lives in GameDateManager, so a screen rebuilt later finds it set.
    data->_interstitialShown = true;
    NativeBridge::showAdMobInterstitial();
}

void EndLayer::playGame() {
    // A press during the change of screen must not start a second one or overwrite _lastScreen.
    if (ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager::getInstance()->_lastScreen = MODE_END;
    // The builder captures a copy of the mode, so it doesn't depend on this layer still being
    // there.
    const GAME_MODE mode = _mode;
    ui::leaveFor(0.35f, [mode] { return createModeScene(mode); }, gameModeName(mode));
}

// Both the modes button and the back key end here, so the guard against leaving twice covers them
// together.
void EndLayer::modesCall() {
    if (ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager::getInstance()->_lastScreen = MODE_END;
    ui::leaveFor(0.5f, [] { return MainGameScene::createScene(); }, "the main menu");
}

void EndLayer::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    BaseLayer::onKeyReleased(code, event);
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) onKeyDown();
}

void EndLayer::onKeyDown() { modesCall(); }
