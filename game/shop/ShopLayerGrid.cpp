// The shop's two grids: building them, the tabs that switch between them, and scrolling the
// active one with the finger.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/ScreenKit.h"

namespace {

constexpr int kGlideTag = 0x5109;
constexpr int kColumns = 3;

} // namespace

void ShopLayer::balls_layer() { _ballsLayer = buildGrid(true); }

void ShopLayer::slicers_layer() {
    _slicersLayer = buildGrid(false);
    _slicersLayer->setVisible(false);
}

eng::Layer* ShopLayer::buildGrid(bool balls) {
    const eng::Size W = ui::visibleArea().size;
    const float upperHeight = _topStrip ? _topStrip->getContentSize().height : 0;
    const float lowerHeight = _bottomStrip ? _bottomStrip->getContentSize().height : 0;
    eng::Layer* layer = eng::Layer::create();
    layer->setContentSize(eng::Size(W.width, W.height - upperHeight - lowerHeight));
    layer->setPosition(0, lowerHeight);
    addChild(layer, 0);  // after the background: above it, below the strips
    (balls ? _ballsEndY : _slicersEndY) = lowerHeight;

    std::vector<ShopItem*>& items = balls ? _ballItems : _slicerItems;
    const std::vector<std::string>& flags = balls ? _ballFlags : _slicerFlags;
    const int rows = (balls ? ShopItem::kBallSkins : ShopItem::kSlicers) / kColumns;
    const float cellWidth = (0.84f * W.width - 60) / kColumns;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const int k = kColumns * i + j;
            const bool owned = k < static_cast<int>(flags.size()) && isOwnedToken(flags[k]);
            ShopItem* item = ShopItem::create(k, owned, balls);
            if (item) {
                layer->addChild(item);
                item->setScale(kCellScale);
                const float height = item->getBoundingBox().size.height;
                item->setPosition(0.08f * W.width + 0.5f * cellWidth + j * (cellWidth + 20),
                                  0.5f * height + 20 + (rows - 1 - i) * (height + 35));
            }
            items.push_back(item);  // null keeps the others at their index
        }
    }
    // The first row's top lies 15 below the upper strip.
    const float top = items.front() ? items.front()->getPositionY() + 0.5f * items.front()->getBoundingBox().size.height : 0;
    const float stripY = _topStrip ? _topStrip->getPositionY() : W.height;
    layer->setPositionY(stripY - top - 15);
    (balls ? _ballsStartY : _slicersStartY) = layer->getPositionY();
    return layer;
}

// --- tabs ----------------------------------------------------------------------------------
// A tab flips its own index before its callback runs: the tab just tapped reads 1 when it
// was resting, and 0 when it was already active (then it is put back).

void ShopLayer::ballsCall(eng::Ref*) {
    ui::playButtonSound();
    if (_ballsTab && _ballsTab->getSelectedIndex() == 1) {
        _ballsTab->setSelectedIndex(1);
        if (_slicersTab) _slicersTab->setSelectedIndex(0);
        if (_ballsLayer) _ballsLayer->setVisible(true);
        if (_slicersLayer) _slicersLayer->setVisible(false);
    } else if (!_slicersTab || _slicersTab->getSelectedIndex() == 0) {
        if (_ballsTab) _ballsTab->setSelectedIndex(1);
    }
}

void ShopLayer::sliceCall(eng::Ref*) {
    ui::playButtonSound();
    if (_slicersTab && _slicersTab->getSelectedIndex() == 1) {
        _slicersTab->setSelectedIndex(1);
        if (_ballsTab) _ballsTab->setSelectedIndex(0);
        if (_slicersLayer) _slicersLayer->setVisible(true);
        if (_ballsLayer) _ballsLayer->setVisible(false);
    } else if (!_ballsTab || _ballsTab->getSelectedIndex() == 0) {
        if (_slicersTab) _slicersTab->setSelectedIndex(1);
    }
}

bool ShopLayer::slicersActive() const { return _slicersTab && _slicersTab->getSelectedIndex() == 1; }

eng::Layer* ShopLayer::activeLayer() const { return slicersActive() ? _slicersLayer : _ballsLayer; }

// --- touches -------------------------------------------------------------------------------

bool ShopLayer::onStrip(const eng::Vec2& shopPoint) const {
    return (_bottomStrip && _bottomStrip->getBoundingBox().containsPoint(shopPoint)) ||
           (_topStrip && _topStrip->getBoundingBox().containsPoint(shopPoint));
}

int ShopLayer::cellAt(const eng::Vec2& shopPoint) const {
    eng::Layer* layer = activeLayer();
    if (!layer) return -1;
    const eng::Vec2 p = layer->convertToNodeSpace(convertToWorldSpace(shopPoint));
    const std::vector<ShopItem*>& items = slicersActive() ? _slicerItems : _ballItems;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k] && items[k]->getBoundingBox().containsPoint(p)) return static_cast<int>(k);
    return -1;
}

void ShopLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (touch->getDelta().y != 0) _lastMoveY = touch->getDelta().y;
    if (onStrip(convertToNodeSpace(touch->getLocation()))) return;
    const float moved = (touch->getLocation() - touch->getStartLocation()).lengthSquared();
    eng::Layer* layer = activeLayer();
    // The list follows the finger freely; it is brought back within its limits on release.
    if (moved > kTapDistanceSquared && layer) layer->setPositionY(layer->getPositionY() + touch->getDelta().y);
}

void ShopLayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const float moved = (touch->getLocation() - touch->getStartLocation()).lengthSquared();
    const float lastMoveY = touch->getDelta().y != 0 ? touch->getDelta().y : _lastMoveY;
    _lastMoveY = 0;
    if (moved >= kTapDistanceSquared) {
        glide(lastMoveY);
        return;
    }
    // The strips hide whatever cells lie under them: a tap there picks none of them.
    const eng::Vec2 at = convertToNodeSpace(touch->getLocation());
    if (onStrip(at)) return;
    const int k = cellAt(at);
    if (k < 0) return;
    if (slicersActive()) selectedSlicersItem(k);
    else selectedBallsItem(k);
}

// After a drag the list snaps back when it was pulled past an end, and otherwise glides a
// little further the way the finger last moved, never past an end.
void ShopLayer::glide(float lastMoveY) {
    eng::Layer* layer = activeLayer();
    if (!layer) return;
    const bool slicers = slicersActive();
    const float y = layer->getPositionY();
    const float start = slicers ? _slicersStartY : _ballsStartY;
    const float end = slicers ? _slicersEndY : _ballsEndY;
    const float step = slicers ? kSlicersGlide : kBallsGlide;
    float dy;
    if (start - y > 0) dy = start - y;
    else if (end - y < 0) dy = end - y;
    else if (lastMoveY >= 0) dy = std::min(step, end - y);
    else dy = std::max(-step, start - y);
    // A glide still running from the last release would add its rest to this one and carry
    // the list past its end: this one, measured from where the list is now, replaces it.
    layer->stopActionByTag(kGlideTag);
    eng::Action* move = eng::MoveBy::create(kGlideSeconds, eng::Vec2(0, dy));
    move->setTag(kGlideTag);
    layer->runAction(move);
}
