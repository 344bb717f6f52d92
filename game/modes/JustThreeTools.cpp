// A Just-three game's two paid tools, which act on all three slicers at once: the quick tool
// makes the next cut grow in 0.6 of the time, the garbage tool swaps the three for three new
// ones with three drops. Prices double with every purchase in a game, as in Classic.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "game/app/AudioManager.h"
#include "game/data/GameDateManager.h"
#include "game/modes/JustThreeScene.h"

namespace {

constexpr const char* kButtonSound = "sounds/button.wav";
constexpr float kGarbagePressedScale = 0.55f;

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }

} // namespace

void JustThreeScene::addMenuTool() {
    ClassicGame::addMenuTool();
    // Smaller buttons than Classic's, to leave room for three slicers between them; each stands
    // as far in from its edge as its own width at that size says.
    const eng::Size vs = visibleSize();
    if (_quickItem) {
        _quickItem->setScale(kToolScale);
        _quickItem->setPosition(_quickItem->getBoundingBox().size.width * 0.65f, vs.height * 0.125f);
    }
    if (_garbageItem) {
        _garbageItem->setScale(kToolScale);
        _garbageItem->setPosition(vs.width - _garbageItem->getBoundingBox().size.width * 0.65f, vs.height * 0.125f);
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
    _coins -= _quickPrice;
    GameDateManager::getInstance()->setCoin(_coins);
    showCoins();
    _quickPrice *= 2;
    if (_quickPriceLabel) {
        _quickPriceLabel->setVisible(false);
        _quickPriceLabel->setString(std::to_string(_quickPrice));
    }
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
    _coins -= _garbagePrice;
    GameDateManager::getInstance()->setCoin(_coins);
    showCoins();
    _garbagePrice *= 2;
    if (_garbagePriceLabel) _garbagePriceLabel->setString(std::to_string(_garbagePrice));
    // A quick tool still waiting is given up with the slicers it was bought for.
    tintItem(_quickItem, eng::Color3B::WHITE);
    if (_quickPriceLabel) _quickPriceLabel->setVisible(true);
}

void JustThreeScene::growNewSlicers() {
    for (const SlicerEntry& entry : _slicers) {
        const float own = entry.slicer->getScale();
        entry.slicer->setScale(kSwapSmallScale);
        entry.slicer->runAction(eng::ScaleTo::create(kSwapGrowSeconds, own));
    }
}
