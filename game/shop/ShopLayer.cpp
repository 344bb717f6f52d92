#include "game/shop/ShopLayer.h"

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "game/common/GameLanguage.h"
#include "game/data/GameTexts.h"
#include "game/common/StrSplit.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"
#include "game/shop/ShopDump.h"
#include "game/shop/ShopItem.h"
#include "game/ui/ScreenKit.h"

namespace {

ShopLayer* g_instance = nullptr;

constexpr int kHeaderZ = 2;
constexpr int kStripZ = 1;

// The tabs' pictures are localised under their English names ("zh_" + "shop_balls_nor.png").
std::string tabFrame(const char* name, const Language& language) { return localisedPicture(language, name, name); }

// A tab: index 0 shows the resting picture, index 1 the active one.
eng::MenuItemToggle* makeTab(const std::string& resting, const std::string& active, const eng::MenuItem::Callback& action) {
    eng::MenuItemSprite* off = ui::makeFrameButton(resting, nullptr);
    eng::MenuItemSprite* on = ui::makeFrameButton(active, nullptr);
    if (!off || !on) return nullptr;
    return eng::MenuItemToggle::createWithCallback(action, {off, on});
}

eng::Size boxOf(const eng::Node* node) { return node ? node->getBoundingBox().size : eng::Size(); }

} // namespace

eng::Scene* ShopLayer::scene(GAME_MODE mode) {
    eng::Scene* scene = eng::Scene::create();
    if (ShopLayer* layer = ShopLayer::create(mode)) scene->addChild(layer);
    return scene;
}

ShopLayer* ShopLayer::create(GAME_MODE mode) { return eng::createRef<ShopLayer>(mode); }

ShopLayer* ShopLayer::getInstance() { return g_instance; }

ShopLayer::ShopLayer() { g_instance = this; }

// A shop that is gone can never be reached through the instance.
ShopLayer::~ShopLayer() {
    if (g_instance == this) g_instance = nullptr;
}

bool ShopLayer::init(GAME_MODE mode) {
    if (!BaseLayer::init(LAYER_POPUP)) return false;
    GameDateManager* data = GameDateManager::getInstance();
    NativeBridge::showAdMobBanner(false);
    data->_curScreen = MODE_SHOP;
    data->setRewardedVideoListener(MODE_SHOP, this);

    _returnMode = mode;
    const ui::VisibleArea visible = ui::visibleArea();
    const eng::Size& W = visible.size;
    setPosition(visible.origin);

    _ballItems.clear();
    _slicerItems.clear();
    _ballFlags.clear();
    _slicerFlags.clear();
    _shownCoins = 0;
    _videoScale = 0;
    data->_backFromShop = false;

    if (eng::Sprite* background = ui::makeFrameSprite("bg_game")) {
        const eng::Size size = background->getContentSize();
        background->setPosition(W.width * 0.5f, W.height * 0.5f);
        if (size.width > 0 && size.height > 0) background->setScale(W.width / size.width, W.height / size.height);
        addChild(background, 0);
    }
    _coins = _shownCoins = data->getCoin();
    const Language& language = gameLanguage();
    buildHeader(W, language);
    buildButtons(W, language);
    buildStrips(W);

    loadSource();
    balls_layer();
    slicers_layer();
    applyScreenRatio(data->_screenRatio);
    registerShopDump();
    return true;
}

void ShopLayer::buildHeader(const eng::Size& W, const Language& language) {
    _title = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::ShopTitle, language)));
    if (_title) {
        _title->setScale(1.2f);
        _title->setPosition(W.width * 0.5f, W.height * 0.975f - boxOf(_title).height * 0.5f);
        addChild(_title, kHeaderZ);
    }
    eng::Sprite* coin = ui::makeFrameSprite("coin.png");
    const eng::Vec2 coinAt(W.width * 0.9f, W.height * 0.96f);
    if (coin) {
        coin->setScale(0.75f);
        coin->setPosition(coinAt);
        addChild(coin, kHeaderZ);
    }
    if ((_coinLabel = eng::Label::createWithBMFont(ui::kNumberFont, std::to_string(_coins)))) {
        _coinLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
        _coinLabel->setScale(0.8f);
        _coinLabel->setPosition(coinAt.x - boxOf(coin).width * 0.5f - 10, coinAt.y);
        addChild(_coinLabel, kHeaderZ);
    }
}

void ShopLayer::buildButtons(const eng::Size& W, const Language& language) {
    auto* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kHeaderZ);

    if ((_homeItem = ui::makeFrameButton("main_game.png", [this](eng::Ref*) { mainCall(); }))) {
        _homeItem->setScale(0.45f);
        const eng::Size box = boxOf(_homeItem);
        _homeItem->setPosition(box.width * 0.5f + 10, W.height - box.height * 0.5f - 10);
        menu->addChild(_homeItem);
    }
    if ((_backItem = ui::makeFrameButton("shop_back.png", [this](eng::Ref*) { backCall(); }))) {
        _backItem->setScale(0.6f);
        _backItem->setPosition(W.width * 0.78f, boxOf(_backItem).height * 0.7f);
        menu->addChild(_backItem);
    }
    _ballsTab = makeTab(tabFrame("shop_balls_nor.png", language), tabFrame("shop_balls_selected.png", language),
                        [this](eng::Ref* sender) { ballsCall(sender); });
    _slicersTab = makeTab(tabFrame("shop_slicers_nor.png", language), tabFrame("shop_slicers_selected.png", language),
                          [this](eng::Ref* sender) { sliceCall(sender); });
    if (_ballsTab) {
        _ballsTab->setSelectedIndex(1);
        _ballsTab->setScale(0.73f);
        _ballsTab->setPosition(W.width * 0.5f - boxOf(_ballsTab).width * 0.5f, W.height * 0.865f);
        menu->addChild(_ballsTab);
    }
    if (_slicersTab) {
        _slicersTab->setSelectedIndex(0);
        _slicersTab->setScale(0.73f);
        _slicersTab->setPosition(W.width * 0.5f + boxOf(_ballsTab).width * 0.5f - 5, W.height * 0.865f);
        menu->addChild(_slicersTab);
    }
}

// The strips repeat the background over the header and the footer, so cells scrolled under
// them are hidden while the buttons stay on top.
void ShopLayer::buildStrips(const eng::Size& W) {
    const float tabY = _ballsTab ? _ballsTab->getPositionY() : W.height * 0.865f;
    const float upperHeight = W.height - tabY + 0.85f * boxOf(_ballsTab).height;
    const float lowerHeight = (_backItem ? _backItem->getPositionY() : 0) + 0.7f * boxOf(_backItem).height;

    auto makeStrip = [&](float height, bool upper) -> eng::Sprite* {
        eng::Sprite* strip = ui::makeFrameSprite("bg_game");
        if (!strip) return nullptr;
        const eng::Size frame = strip->getContentSize();
        const eng::Vec2 corner = strip->getSpriteFrame() ? strip->getSpriteFrame()->getRect().origin : eng::Vec2();
        const float share = W.height > 0 ? height / W.height : 0;
        // Texture rows run top-down: the upper strip takes the picture's top rows; the lower
        // strip starts at the row the background shows at its top edge, so the two meet without
        // a seam, and is as many rows tall as it is points high, since the lists end on its
        // content height.
        const eng::Rect rect = upper ? eng::Rect(corner.x, corner.y, frame.width, share * frame.height)
                                     : eng::Rect(corner.x, corner.y + (1 - share) * frame.height, frame.width, height);
        strip->setTextureRect(rect);
        const eng::Size shown = strip->getContentSize();
        if (shown.width > 0 && shown.height > 0) strip->setScale(W.width / shown.width, height / shown.height);
        strip->setAnchorPoint(eng::Vec2(0, 0));
        strip->setPosition(0, upper ? W.height - height : 0);
        addChild(strip, kStripZ);
        return strip;
    };
    _topStrip = makeStrip(upperHeight, true);
    _bottomStrip = makeStrip(lowerHeight, false);

    auto* menu = _backItem ? _backItem->getParent() : nullptr;
    if ((_videoItem = ui::makeFrameButton("shop_video.png", [this](eng::Ref* sender) { showVideo(sender); }))) {
        const float height = _videoItem->getContentSize().height;
        _videoScale = height > 0 ? 0.82f * lowerHeight / height : 1.0f;
        _videoItem->setScale(_videoScale);
        _videoItem->setPosition(W.width * 0.22f, lowerHeight * 0.5f);
        if (menu) menu->addChild(_videoItem);
        else addChild(_videoItem, kHeaderZ);
    }
}

void ShopLayer::applyScreenRatio(float ratio) {
    switch (screenRatioVariant(ratio)) {
    case RATIO_SHORT:
        if (_title) {
            _title->setScale(1.0f);
            _title->setPositionY(_title->getPositionY() + 15);
        }
        return;
    case RATIO_MEDIUM:
        if (_title) _title->setScale(1.0f);
        return;
    case RATIO_TALL:
        // The tallest phones (above 1.85, compared as the stored float) get a smaller
        // counter and title; up to 1.85 the layout stays as built.
        if (static_cast<double>(ratio) > 1.85) {
            if (_coinLabel) _coinLabel->setScale(0.7f);
            if (_title) _title->setScale(1.0f);
        }
        return;
    }
}

void ShopLayer::onEnter() {
    BaseLayer::onEnter();
    open_onKeyReleased();
}

void ShopLayer::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    BaseLayer::onKeyReleased(code, event);
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) onKeyDown();
}

// --- ownership strings ---------------------------------------------------------------------

bool ShopLayer::isOwnedToken(const std::string& token) {
    // The token's leading number decides; a token that does not start with digits reads 0.
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        if (token[i] != '0') return true;
    return false;
}

void ShopLayer::loadSource() {
    GameDateManager* data = GameDateManager::getInstance();
    _ballFlags = Common::strSplit(data->getSkinData(), "A");
    _slicerFlags = Common::strSplit(data->getSlicerData(), "A");
    // A stored string that is short of items (or missing) reads the missing ones as not
    // owned, so buying one of them has a token to set; extra tokens are kept as stored.
    if (_ballFlags.size() < ShopItem::kBallSkins) _ballFlags.resize(ShopItem::kBallSkins, "0");
    if (_slicerFlags.size() < ShopItem::kSlicers) _slicerFlags.resize(ShopItem::kSlicers, "0");
    // Item 0 of each list is free: a damaged string never makes it cost coins to buy back.
    // The repair is written back at once.
    if (!isOwnedToken(_ballFlags[0])) {
        _ballFlags[0] = "1";
        saveBallsData();
    }
    if (!isOwnedToken(_slicerFlags[0])) {
        _slicerFlags[0] = "1";
        saveSlicersData();
    }
}

namespace {
std::string joinTokens(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& token : tokens) out += token + "A";
    return out;
}
} // namespace

void ShopLayer::saveBallsData() { GameDateManager::getInstance()->setSkinData(joinTokens(_ballFlags)); }

void ShopLayer::saveSlicersData() { GameDateManager::getInstance()->setSlicerData(joinTokens(_slicerFlags)); }
