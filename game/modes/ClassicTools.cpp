// A Classic game's two paid tools and its big cuts.
//
// The quick tool makes the next cut on the board grow in 0.6 of the time; the garbage tool
// swaps the slicer for a newly drawn one. Each price doubles with every purchase in a game.
// A single cut that removes more than 35 % of the level's starting area is a big cut; every
// third big cut, in whatever levels they fall, gives one life.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "game/common/AudioManager.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/ExtraSprite.h"

namespace {

constexpr const char* kNumberFont = "fonts/ARI_NUMBLE.fnt";
constexpr const char* kButtonSound = "sounds/button.wav";
constexpr float kToolScale = 0.9f;

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

// A tool button of two copies of its picture, with its price on it; null without the picture.
eng::MenuItemSprite* makeToolButton(const char* frame, int price, eng::Label*& priceLabel,
                                    const eng::MenuItem::Callback& pressed) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Sprite* selected = eng::Sprite::createWithSpriteFrameName(frame);
    if (!normal || !selected) return nullptr;
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, selected, pressed);
    priceLabel = eng::Label::createWithBMFont(kNumberFont, std::to_string(price));
    if (priceLabel) {
        priceLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        item->addChild(priceLabel);
        const eng::Size button = item->getContentSize();
        const float labelHeight = priceLabel->getContentSize().height;
        if (labelHeight > 0) priceLabel->setScale(button.height * 0.23f / labelHeight);
        priceLabel->setPosition(button.width * 0.31f, button.height * 0.16f);
    }
    item->setScale(kToolScale);
    return item;
}

} // namespace

void ClassicGame::addMenuTool() {
    _quickPrice = kFirstQuickPrice;
    _garbagePrice = kFirstGarbagePrice;
    _quickItem = makeToolButton("tool_quick.png", _quickPrice, _quickPriceLabel, [this](eng::Ref*) { quickCall(); });
    _garbageItem =
        makeToolButton("tool_garbage.png", _garbagePrice, _garbagePriceLabel, [this](eng::Ref*) { garbageCall(); });

    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(visibleOrigin());
    addChild(menu);
    if (_quickItem) menu->addChild(_quickItem);
    if (_garbageItem) menu->addChild(_garbageItem);
    placeToolButtons();
}

void ClassicGame::placeToolButtons() {
    // The two buttons stand left and right of the slicer's home, each as far in from its edge
    // as its own width at its scale says.
    const eng::Size vs = visibleSize();
    if (_quickItem) _quickItem->setPosition(_quickItem->getBoundingBox().size.width * 0.65f, vs.height * 0.125f);
    if (_garbageItem)
        _garbageItem->setPosition(vs.width - _garbageItem->getBoundingBox().size.width * 0.65f, vs.height * 0.125f);
}

bool ClassicGame::toolsAvailable() const {
    // A tool changes the slicer; while it is held, cutting, measured or away for a level
    // change, or once the game is ending, there is no slicer at home to change.
    return _nextFlag && !_cutInProgress && !_gameEnding && _slicer;
}

void ClassicGame::tintItem(eng::MenuItemSprite* item, const eng::Color3B& colour) {
    if (!item) return;
    item->setColor(colour);
    if (eng::Node* image = item->getNormalImage()) image->setColor(colour);
    if (eng::Node* image = item->getSelectedImage()) image->setColor(colour);
}

void ClassicGame::quickCall() {
    AudioManager::getInstance()->play_effect(kButtonSound);
    if (!toolsAvailable()) return;
    if (_slicer->_quickCut || _coins < _quickPrice) return;
    if (_slicer->_slicerSprite) _slicer->_slicerSprite->setColor(_slicer->_quickColor);
    tintItem(_quickItem, _slicer->_quickColor);
    _slicer->_quickCut = true;
    payForQuick();
}

void ClassicGame::payForQuick() {
    _coins -= _quickPrice;
    GameDateManager::getInstance()->setCoin(_coins);
    showCoins();
    _quickPrice *= 2;
    if (_quickPriceLabel) {
        _quickPriceLabel->setVisible(false);
        _quickPriceLabel->setString(std::to_string(_quickPrice));
    }
}

void ClassicGame::resumeBeginQuick() {
    if (_slicer->_slicerSprite) _slicer->_slicerSprite->setColor(_slicer->_normalColor);
    tintItem(_quickItem, _slicer->_normalColor);
    _slicer->_quickCut = false;
    if (_quickPriceLabel) _quickPriceLabel->setVisible(true);
}

void ClassicGame::garbageCall() {
    AudioManager::getInstance()->play_effect(kButtonSound);
    if (!toolsAvailable()) return;
    if (_coins < _garbagePrice) return;
    if (_garbageItem)
        _garbageItem->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.65f), eng::ScaleTo::create(0.25f, kToolScale)));
    // The slicer is away while it is swapped: it cannot be picked up (and dropped somewhere the
    // swap would then pull it away from) until the new one stands at home at its own size.
    _nextFlag = false;
    _slicer->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.2f, 0.2f), eng::CallFunc::create([this] { _slicer->cuttingType(_slicerHome); }),
        eng::ScaleTo::create(0.25f, _slicerScale), eng::CallFunc::create([this] { setLabelVis(_rotateHint, _slicer); }),
        eng::CallFunc::create([this] { nextFlagCall(true); })));
    payForGarbage();
}

void ClassicGame::payForGarbage() {
    _coins -= _garbagePrice;
    GameDateManager::getInstance()->setCoin(_coins);
    showCoins();
    _garbagePrice *= 2;
    if (_garbagePriceLabel) _garbagePriceLabel->setString(std::to_string(_garbagePrice));
}

void ClassicGame::setExtraSpr(float removed) {
    const double shown = _progressStrip ? _progressStrip->_percent : 0.0;
    if (static_cast<double>(removed) - shown * 0.5 <= kBigCutShare) return;
    addBonusStep();
}

void ClassicGame::addBonusStep() {
    _bonusCount += 1;
    const int n = _bonusCount;
    const eng::Vec2 iconPosition = _bonusIcon ? _bonusIcon->getPosition() : eng::Vec2::ZERO;
    if (_bonusIcon) _bonusIcon->setSpriteFrame("extralife_" + std::to_string(n) + ".png");

    ExtraSprite* picture = ExtraSprite::create(n);
    if (picture) addChild(picture, 5);
    if (n < kBigCutsForLife) {
        if (picture)
            picture->runAction(eng::Sequence::create(eng::FadeIn::create(0.25f), eng::DelayTime::create(0.25f),
                                                     eng::RemoveSelf::create()));
        return;
    }
    _bonusCount = 0;
    if (picture)
        picture->runAction(eng::Sequence::create(eng::FadeIn::create(0.25f),
                                                 eng::CallFunc::create([this, iconPosition] { initExtraSpr(iconPosition); }),
                                                 eng::DelayTime::create(0.25f), eng::RemoveSelf::create()));
    else
        initExtraSpr(iconPosition);
    bonusLife();
}

void ClassicGame::bonusLife() {
    if (Ball* ball = firstBall()) {
        ball->setLife(ball->getLife() + 1);
        showLives(ball->getLife());
    }
}

void ClassicGame::initExtraSpr(const eng::Vec2& p) {
    if (!_bonusIcon) return;
    _bonusIcon->setSpriteFrame("extralife_0.png");
    _bonusIcon->setOpacity(255);
    _bonusIcon->setPosition(p);
    _bonusIcon->setScale(0.68f);
}
