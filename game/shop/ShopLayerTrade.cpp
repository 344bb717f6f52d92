// What the shop does with coins: choosing and buying cells, the coin counter, free coins
// through a rewarded video, and leaving the shop.
#include <algorithm>
#include <climits>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "game/common/LoadSlicer.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/EndLayer.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/NoEnoughLayer.h"
#include "game/ui/RateLayer.h"
#include "game/ui/ScreenKit.h"

namespace {

constexpr const char* kCountDownTimer = "settingCoin";
constexpr const char* kCountUpTimer = "settingCoin2";
constexpr int kSlicerSide = 180;

} // namespace

// --- choosing and buying -------------------------------------------------------------------

void ShopLayer::selectedBallsItem(int k) { selectItem(true, k); }

void ShopLayer::selectedSlicersItem(int k) { selectItem(false, k); }

void ShopLayer::selectItem(bool balls, int k) {
    std::vector<ShopItem*>& items = balls ? _ballItems : _slicerItems;
    std::vector<std::string>& flags = balls ? _ballFlags : _slicerFlags;
    if (k < 0 || k >= static_cast<int>(items.size()) || !items[k]) {
        eng::log("shop: there is no %s cell %d", balls ? "ball" : "slicer", k);
        return;
    }
    ui::playButtonSound();
    GameDateManager* data = GameDateManager::getInstance();
    const int selected = balls ? data->getSelectedSkin() : data->getSelectedSlicer();
    const bool owned = k < static_cast<int>(flags.size()) && isOwnedToken(flags[k]);
    const int price = items[k]->getPrice();
    if (!owned && _coins < price) {
        if (!getChildByTag(kNoEnoughTag))
            if (NoEnoughLayer* dialog = NoEnoughLayer::create()) addChild(dialog, kNoEnoughTag, kNoEnoughTag);
        return;
    }
    // The play field shows the slicer by the frame "slicer<k>", which must exist before the
    // next game starts.
    if (!balls) Common::loadSlicer(kSlicerSide, k);
    // The balance, the selection and the ownership reach the disk as one.
    GameDateManager::SaveTogether purchase;
    if (!owned) {
        _shownCoins = _coins;
        _coins -= price;
        data->setCoin(_coins);
        startCount(true, price);
    }
    // A stored selection out of range (a damaged store) has no cell to deselect.
    if (selected >= 0 && selected < static_cast<int>(items.size()) && items[selected]) items[selected]->selShow(false);
    items[k]->selShow(true);
    if (balls) data->setSelectedSkin(k);
    else data->setSelectedSlicer(k);
    if (owned) return;
    flags[k].assign(1, '1');  // owned
    if (balls) saveBallsData();
    else saveSlicersData();
}

// --- the coin counter ----------------------------------------------------------------------

void ShopLayer::showCoins(int coins) {
    if (_coinLabel) _coinLabel->setString(std::to_string(coins));
}

void ShopLayer::startCount(bool down, int amount) {
    // One count at a time: the new one starts from the balance as it now stands.
    unschedule(kCountDownTimer);
    unschedule(kCountUpTimer);
    const float interval = kCoinStep * (kCountSeconds / static_cast<float>(std::max(amount, 1)));
    if (down) schedule([this](float dt) { settingCoin(dt); }, interval, REPEAT_FOREVER, kCountDelay, kCountDownTimer);
    else schedule([this](float dt) { settingCoin2(dt); }, interval, REPEAT_FOREVER, kCountDelay, kCountUpTimer);
}

// The steps are taken in a wider type, so a balance at the edge of an int never wraps round.
void ShopLayer::settingCoin(float) {
    const long long next = static_cast<long long>(_shownCoins) - kCoinStep;
    if (next > _coins) {
        _shownCoins = static_cast<int>(next);
        showCoins(_shownCoins);
        return;
    }
    unschedule(kCountDownTimer);
    _shownCoins = _coins;
    showCoins(_coins);
}

void ShopLayer::settingCoin2(float) {
    const long long next = static_cast<long long>(_shownCoins) + kCoinStep;
    if (next < _coins) {
        _shownCoins = static_cast<int>(next);
        showCoins(_shownCoins);
        return;
    }
    unschedule(kCountUpTimer);
    _shownCoins = _coins;
    showCoins(_coins);
}

// --- free coins ----------------------------------------------------------------------------

void ShopLayer::showVideo(eng::Ref* sender) {
    if (auto* button = dynamic_cast<eng::Node*>(sender))
        button->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, _videoScale - 0.15f),
                                                eng::ScaleTo::create(0.2f, _videoScale)));
    GameDateManager* data = GameDateManager::getInstance();
    // While a video is on its way, another press neither counts as a request nor brings the
    // rate dialog over it.
    if (data->isRewardedVideoPending()) {
        eng::log("shop: a rewarded video is already pending; the free-coins button waits for it");
        return;
    }
    if (data->isRated()) {
        NativeBridge::showRewardedVideo(false);
    } else if (!getChildByTag(kRateTag)) {
        if (RateLayer* rate = RateLayer::create()) addChild(rate, kRateTag, kRateTag);
    }
}

void ShopLayer::showVideo_call(int n) {
    if (n <= 0) {
        eng::log("shop: a reward of %d coins adds nothing", n);
        return;
    }
    GameDateManager* data = GameDateManager::getInstance();
    _shownCoins = data->getCoin();
    // A balance near the top of an int stays there rather than wrapping round to a debt.
    _coins = GameDateManager::addCoins(_shownCoins, n);
    data->setCoin(_coins);
    startCount(false, n);
}

// --- leaving -------------------------------------------------------------------------------

bool ShopLayer::leaveForMainMenu() {
    return ui::leaveFor(kFadeSeconds, [] { return MainGameScene::createScene(); }, "the main menu");
}

bool ShopLayer::leaveForEndScreen() {
    GameDateManager* data = GameDateManager::getInstance();
    // The end screen rebuilt after the shop credits nothing again.
    data->_backFromShop = true;
    const EndLayer::PieceList outlines = data->_savedOutlineList;
    const EndLayer::PieceList extremes = data->_savedExtremesList;
    const GAME_MODE mode = _returnMode;
    return ui::leaveFor(kFadeSeconds, [&] { return EndLayer::scene(outlines, extremes, mode); }, "the end screen");
}

void ShopLayer::mainCall() {
    if (ui::isLeavingScreen()) return;  // a second way out in the same moment does nothing
    ui::playButtonSound();
    GameDateManager::getInstance()->_lastScreen = MODE_SHOP;
    leaveForMainMenu();
}

void ShopLayer::backCall() {
    if (ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager* data = GameDateManager::getInstance();
    switch (data->_lastScreen) {
    case MODE_MAIN_MENU: leaveForMainMenu(); break;
    case MODE_END: leaveForEndScreen(); break;
    default: eng::log("shop: back from the shop leads nowhere from screen %d; the shop stays", data->_lastScreen); break;
    }
    // Building the next screen has made it the current one.
    data->_lastScreen = data->_curScreen;
}

void ShopLayer::onKeyDown() {
    if (auto* dialog = dynamic_cast<NoEnoughLayer*>(getChildByTag(kNoEnoughTag))) dialog->closeCall();
    else if (auto* rate = dynamic_cast<RateLayer*>(getChildByTag(kRateTag))) rate->closeCall();
    else backCall();
}
