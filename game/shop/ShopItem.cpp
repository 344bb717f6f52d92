/*
 * Builds one shop cell from a frame, the item's picture and a price badge, and switches its look.
 * Ownership is kept only as visibility: a locked cell shows the badge, which carries price and
 * padlock, and an owned one shows the picture. init sets the first look from its arguments and the
 * stored selection, selShow changes it later, and isShownOwned reads it back from the sprites.
 */
#include "game/shop/ShopItem.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "game/data/GameDateManager.h"

namespace {

constexpr const char* kSelectedFrame = "shop_item_selected.png";
constexpr const char* kShownFrame = "shop_item_show.png";
constexpr const char* kBadgeFrame = "shop_item_coin.png";
constexpr const char* kLockedBallFrame = "shop_locked_ball.png";
constexpr const char* kLockedSlicerFrame = "shop_locked_slicer.png";
constexpr const char* kPriceFont = "fonts/ARI_NUMBLE.fnt";

std::string iconFrame(int k, bool isBall) {
    return isBall ? "skin_" + std::to_string(k) + ".png" : "slicers" + std::to_string(k) + ".png";
}

eng::Size sizeOf(const eng::Node* node) { return node ? node->getContentSize() : eng::Size(); }

} // namespace

// Both kinds start at 100 for k = 0; balls rise by 100 and slicers by 300, so k = 2 costs 300 as a
// ball and 700 as a slicer.
int ShopItem::priceOf(int k, bool isBall) { return isBall ? 100 * (k + 1) : 300 * k + 100; }

ShopItem* ShopItem::create(int k, bool owned, bool isBall) { return eng::createRef<ShopItem>(k, owned, isBall); }

bool ShopItem::init(int k, bool owned, bool isBall) {
    if (!eng::Sprite::init()) return false;
    _price = priceOf(k, isBall);
    _icon = eng::Sprite::createWithSpriteFrameName(iconFrame(k, isBall));
    if (_icon && !isBall) _icon->setScale(kSlicerIconScale);

    GameDateManager* data = GameDateManager::getInstance();
    const bool selected = k == (isBall ? data->getSelectedSkin() : data->getSelectedSlicer());
    _frame = eng::Sprite::createWithSpriteFrameName(selected ? kSelectedFrame : kShownFrame);
    if (_frame) addChild(_frame);
    if (_icon) addChild(_icon);
    // startPulse uses _frame unchecked, so its callers test it first.
    if (_frame && selected) startPulse();

    _coinBadge = eng::Sprite::createWithSpriteFrameName(kBadgeFrame);
    const eng::Size badge = sizeOf(_coinBadge);
    if (_coinBadge) {
        _coinBadge->setPosition(badge.width * 0.5f, badge.height * 0.5f);
        addChild(_coinBadge);
        if (eng::Label* price = eng::Label::createWithBMFont(kPriceFont, std::to_string(_price))) {
            price->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            const float labelHeight = price->getContentSize().height;
            // Fits the price to 80 % of the badge's height: a badge 50 high and a label 20 high
            // give scale 2. It must precede the position below, which reads the scaled width; the
            // test avoids dividing by zero.
            if (labelHeight > 0) price->setScale(0.8f * badge.height / labelHeight);
            // The price ends just left of the badge's coin, however many digits it has.
            price->setPosition(badge.width * 0.565f - price->getBoundingBox().size.width * 0.5f + 3, badge.height * 0.5f);
            _coinBadge->addChild(price);
        }
        _coinBadge->setVisible(!owned);
    }
    if (_icon) _icon->setVisible(owned);

    const eng::Size icon = sizeOf(_icon);
    // The picture stands directly on top of the badge: a badge of 100 by 40 and an icon 60 high
    // give (50, 70). The icon's unscaled size is used, so a slicer's reduced scale does not move
    // the centre.
    const eng::Vec2 centre(badge.width * 0.5f, badge.height + icon.height * 0.5f);
    if (_icon) _icon->setPosition(centre);
    if (_frame) _frame->setPosition(centre);
    // A locked cell shows a padlock over the item's silhouette where the picture will be. It
    // rides on the badge (whose origin is the cell's), so it goes when the badge goes.
    if (_coinBadge) {
        if (eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName(isBall ? kLockedBallFrame : kLockedSlicerFrame)) {
            lock->setPosition(centre);
            _coinBadge->addChild(lock, -1);
        }
    }
    // The height reaches the frame's top edge: with that centre at 70 and a frame 80 high, it is
    // 110.
    setContentSize(eng::Size(badge.width, badge.height + icon.height * 0.5f + sizeOf(_frame).height * 0.5f));
    return true;
}

void ShopItem::startPulse() {
    _frame->stopAllActions();  // never two pulses at once
    _frame->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(kPulseSeconds, kPulseScale), eng::ScaleTo::create(kPulseSeconds, 1.0f))));
}

void ShopItem::selShow(bool selected) {
    if (_frame) {
        if (selected) {
            _frame->setSpriteFrame(kSelectedFrame);
            startPulse();
        } else {
            if (_frame->getNumberOfRunningActions() > 0) _frame->stopAllActions();
            // A pulse can be stopped midway, so the scale is put back by hand.
            _frame->setScale(1.0f);
            _frame->setSpriteFrame(kShownFrame);
        }
    }
    // Runs for a deselected cell too, so either call makes the cell show as owned.
    if (_icon) _icon->setVisible(true);
    if (_coinBadge) _coinBadge->setVisible(false);
}

// Without a picture the badge decides, and with neither the cell counts as owned.
bool ShopItem::isShownOwned() const { return _icon ? _icon->isVisible() : !(_coinBadge && _coinBadge->isVisible()); }
