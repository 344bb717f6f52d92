// A Just-three game's two paid tools, which act on all three slicers at once: the quick tool
// makes the next cut grow in 0.6 of the time, the garbage tool swaps the three for three new
// ones with three drops. Prices double with every purchase in a game, as in Classic.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "game/common/AudioManager.h"
#include "game/modes/JustThreeScene.h"

namespace {

constexpr const char* kButtonSound = "sounds/button.wav";
constexpr float kGarbagePressedScale = 0.55f;

eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

} // namespace

void JustThreeScene::addMenuTool() {
    ClassicGame::addMenuTool();
    // Smaller buttons than Classic's, to leave room for three slicers between them; each stands
    // as far in from its edge as its own width at that size says.
    if (_quickItem) _quickItem->setScale(kToolScale);
    if (_garbageItem) _garbageItem->setScale(kToolScale);
    placeToolButtons();
    fitSlicerRow();
}

void JustThreeScene::fitSlicerRow() {
    if (!_quickItem || !_garbageItem || _slicers.empty()) return;
    const CuttingSprite* first = _slicers.front().slicer;
    const float w = first->_slicerSprite ? first->_slicerSprite->getBoundingBox().size.width : first->getContentSize().width;
    // The buttons stand in a menu at the visible origin; the pictures of the row must stay
    // clear of them. Where a slicer's touch area still reaches a button, the button, drawn on
    // top, takes the press.
    const eng::Vec2 o = visibleOrigin();
    const float left = o.x + _quickItem->getBoundingBox().getMaxX() + kRowGap;
    const float right = o.x + _garbageItem->getBoundingBox().getMinX() - kRowGap;
    const float needed = (2 * kSlicerSpacing + 1) * w;
    _slicerScale = needed > 0 && right - left < needed ? std::max(0.1f, (right - left) / needed) : 1.0f;
    _slicerHomes.clear();
    for (std::size_t i = 0; i < _slicers.size(); ++i) {
        CuttingSprite* slicer = _slicers[i].slicer;
        slicer->setScale(_slicerScale);
        slicer->setPosition(rowPosition(slicer, static_cast<int>(i) - 1));
        _slicerHomes.push_back(slicer->getPosition());
    }
}

bool JustThreeScene::justThreeToolsAvailable() const {
    // A tool changes the slicers; while one is held, cutting, measured or away for a level
    // change, or once the game is ending, there are no slicers at home to change.
    return _nextFlag && !_cutInProgress && !_gameEnding && !_slicers.empty();
}

bool JustThreeScene::quickToolPending() const {
    if (_quickPriceLabel) return !_quickPriceLabel->isVisible();
    return !_slicers.empty() && _slicers.front().slicer->_quickCut;
}

void JustThreeScene::quickCall() {
    AudioManager::getInstance()->play_effect(kButtonSound);
    if (!justThreeToolsAvailable()) return;
    if (_slicers.front().slicer->_quickCut || _coins < _quickPrice) return;
    for (const SlicerEntry& entry : _slicers) {
        if (entry.slicer->_slicerSprite) entry.slicer->_slicerSprite->setColor(entry.slicer->_quickColor);
        entry.slicer->_quickCut = true;
    }
    tintItem(_quickItem, _slicers.front().slicer->_quickColor);
    payForQuick();
}

void JustThreeScene::resumeBeginQuick() {
    _nextFlag = true;
    if (_slicers.empty()) return;
    for (const SlicerEntry& entry : _slicers) {
        if (entry.slicer->_slicerSprite) entry.slicer->_slicerSprite->setColor(entry.slicer->_normalColor);
        entry.slicer->_quickCut = false;
    }
    tintItem(_quickItem, eng::Color3B::WHITE);
    if (_quickPriceLabel) _quickPriceLabel->setVisible(true);
}

void JustThreeScene::garbageCall() {
    AudioManager::getInstance()->play_effect(kButtonSound);
    if (!justThreeToolsAvailable()) return;
    if (_coins < _garbagePrice) return;
    if (_garbageItem)
        _garbageItem->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, kGarbagePressedScale), eng::ScaleTo::create(0.25f, kToolScale)));
    // The old slicers shrink away and three new ones grow in their places. Nothing can be
    // picked up meanwhile: a slicer in the hand would be swapped out of it.
    _nextFlag = false;
    for (const SlicerEntry& entry : _slicers) entry.slicer->runAction(eng::ScaleTo::create(kSwapShrinkSeconds, kSwapSmallScale));
    runAction(eng::Sequence::create(eng::DelayTime::create(kSwapShrinkSeconds), eng::CallFunc::create([this] {
                                        reInitCuttingSpr();
                                        growNewSlicers();
                                    })));
    payForGarbage();
    // A quick tool still waiting is given up with the slicers it was bought for.
    tintItem(_quickItem, eng::Color3B::WHITE);
    if (_quickPriceLabel) _quickPriceLabel->setVisible(true);
}

void JustThreeScene::growNewSlicers() {
    // Back to the row's own scale, whatever the screen made it.
    for (const SlicerEntry& entry : _slicers) {
        entry.slicer->setScale(kSwapSmallScale);
        entry.slicer->runAction(eng::ScaleTo::create(kSwapGrowSeconds, _slicerScale));
    }
}
