// The play scene's life: construction, init, the HUD, the back key, pausing and the clock.
#include "game/field/GameScene.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "game/common/AudioManager.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/field/LevelPalette.h"

namespace {
constexpr const char* kNumberFont = "fonts/ARI_NUMBLE.fnt";
constexpr const char* kButtonSound = "sounds/button.wav";
constexpr float kPauseItemScale = 0.75f;

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }
} // namespace


GameScene::GameScene()
    : _areaColors{eng::Color4B(255, 215, 255, 155), eng::Color4B(220, 60, 20, 255), eng::Color4B(0, 191, 255, 255),
                  eng::Color4B(0, 255, 0, 255),     eng::Color4B(255, 0, 255, 255), eng::Color4B(0, 255, 0, 255),
                  eng::Color4B(255, 0, 255, 255)} {
    // An inverted range, left beyond right. segDrawBg puts back the same values before each walk
    // over the board.
    _stripLeft = 3000;
    _stripRight = 0;
    _cutSide = 0;
    _levelStartArea = 0;
}

// The comparison with this matters when a new scene has registered before the old one is
// destroyed: the store then keeps the newer pointer.
GameScene::~GameScene() {
    // The data store must not keep pointing at a scene that is gone.
    if (GameDateManager::hasInstance() && GameDateManager::getInstance()->getGameScene() == this)
        GameDateManager::getInstance()->setGameScene(nullptr);
}

// The order matters. The palette colours come first because initLayer paints the strip, backdrop
// and fill with them, and initLayer comes before initPhySics, which builds the walls from the
// outline and writes the level label.
bool GameScene::init() {
    if (!BaseGameLayer::init()) return false;

    GameDateManager* store = GameDateManager::getInstance();
    // Zero, because initPhySics adds one: the scene starts at level 1.
    store->_level = 0;
    store->setGameScene(this);
    store->_interstitialDue = false;
    store->_interstitialShown = false;
    store->_backFromShop = false;

    const LevelColour& first = levelPaletteEntry(0);
    _levelColor3 = first.bytes;
    _levelColor = first.floats;
    _backdropColor = eng::Color4F(1, 1, 1, 0.3f);

    _outlineList.clear();
    initLayer();
    initPhySics();

    _cutDot1 = makeCutMarker();
    _cutDot2 = makeCutMarker();
    if (_cutDot1) addChild(_cutDot1);
    if (_cutDot2) addChild(_cutDot2);

    // Ticks once a second after a two-second delay. time_colock_call stops the timer by this same
    // key.
    schedule([this](float dt) { time_colock_call(dt); }, 1.0f, eng::Node::REPEAT_FOREVER, 2.0f, kClockKey);
    return true;
}

eng::Sprite* GameScene::makeCutMarker() const {
    eng::Sprite* dot = eng::Sprite::createWithSpriteFrameName("game_ball.png");
    if (!dot) return nullptr;
    const float width = dot->getBoundingBox().size.width;
    // Brings the marker to 12 points wide whatever the picture's size: a 48-point frame gets scale
    // 0.25. A zero width keeps its scale, as it cannot be divided by.
    if (width > 0) dot->setScale(12.0f / width);
    return dot;
}

void GameScene::setLabelText(eng::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// On a 640 by 1136 screen with a zero origin and a board ratio of 0.4, x is 320 and y is 568 + 640
// * 0.57 = 932.8.
eng::Vec2 GameScene::levelLabelPosition() const {
    const double w = visibleSize().width, h = visibleSize().height, r = _boardRatio;
    const eng::Vec2 o = visibleOrigin();
    return eng::Vec2(static_cast<float>(0.5 * w + o.x), static_cast<float>(0.5 * h + w * (r + 0.17) + o.y));
}

void GameScene::initLayer() {
    const eng::Size vs = visibleSize();
    const eng::Vec2 o = visibleOrigin();
    GameDateManager* store = GameDateManager::getInstance();

    // The background is centred on the visible origin and scaled up so far that it still
    // covers the whole screen.
    if (eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName("bg_game")) {
        bg->setPosition(o);
        bg->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        const eng::Size box = bg->getBoundingBox().size;
        bg->setScale(box.width / vs.width, box.height / vs.height);
        addChild(bg);
    }

    eng::Sprite* pauseNormal = eng::Sprite::createWithSpriteFrameName("game_paused.png");
    eng::Sprite* pauseSelected = eng::Sprite::createWithSpriteFrameName("game_paused.png");
    if (pauseNormal && pauseSelected) {
        _pauseItem = eng::MenuItemSprite::create(pauseNormal, pauseSelected, [this](eng::Ref*) { pauseCall(); });
        // Measured before the scale is set, so the offsets use the full-size picture: a 100-point
        // box puts the item at x 80 and 55 points below the top.
        const eng::Size box = _pauseItem->getBoundingBox().size;
        _pauseItem->setPosition(0.8f * box.width, vs.height - 0.55f * box.height);
        _pauseItem->setScale(kPauseItemScale);

        _pauseMark = eng::Sprite::createWithSpriteFrameName("game_paused.png");
        if (_pauseMark) {
            // The item's position is relative to the menu, which sits at the visible origin. The
            // mark is a child of the scene, so the origin is added here.
            _pauseMark->setPosition(_pauseItem->getPosition() + o);
            _pauseMark->setOpacity(2);
            addChild(_pauseMark, 2);
        }
        eng::Menu* menu = eng::Menu::createWithItems({_pauseItem});
        menu->setPosition(o);
        addChild(menu);
    }

    _livesLabel = eng::Label::createWithBMFont(kNumberFont, store->getFirstGame() ? "5" : "3");
    if (_livesLabel) {
        _livesLabel->setScale(0.9f);
        addChild(_livesLabel);
    }

    _levelLabel = eng::Label::createWithBMFont(kNumberFont, "1");
    if (_levelLabel) {
        _levelLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        _levelLabel->setPosition(levelLabelPosition());
        _levelLabel->setScale(1.5f);
        addChild(_levelLabel);
    }

    eng::Sprite* coinIcon = eng::Sprite::createWithSpriteFrameName("coin.png");
    if (coinIcon) {
        const eng::Size box = coinIcon->getBoundingBox().size;
        coinIcon->setPosition(eng::Vec2(vs.width - 0.6f * box.width, vs.height - 0.6f * box.height) + o);
        coinIcon->setScale(0.75f);
        addChild(coinIcon);
    }
    _coins = store->getCoin();
    _coinLabel = eng::Label::createWithBMFont(kNumberFont, std::to_string(_coins));
    if (_coinLabel) {
        // Anchored at its right edge, so a longer coin count grows to the left, away from the
        // icon.
        _coinLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
        if (coinIcon) {
            // Read after the icon was scaled: a 60-point picture at 0.75 gives 45, and the label's
            // right edge then lies 22.5 + 15 = 37.5 points left of the icon's position.
            const float iconWidth = coinIcon->getBoundingBox().size.width;
            _coinLabel->setPosition(coinIcon->getPositionX() - (0.5f * iconWidth + 15), coinIcon->getPositionY());
        }
        _coinLabel->setScale(0.9f);
        addChild(_coinLabel);
    }

    addBallRunArea();
}

void GameScene::onEnter() {
    NativeBridge::showAdMobBanner(false);
    BaseGameLayer::onEnter();
    open_onKeyReleased();
}

void GameScene::onEnterTransitionDidFinish() { BaseGameLayer::onEnterTransitionDidFinish(); }

void GameScene::onExit() { BaseGameLayer::onExit(); }

void GameScene::onTouchCancelled(eng::Touch*, eng::Event*) {}

void GameScene::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    BaseGameLayer::onKeyReleased(code, event);
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) onKeyDown();
}

void GameScene::setVis(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// With either pointer null the label keeps its present visibility.
void GameScene::setLabelVis(eng::Node* label, CuttingSprite* slicer) {
    if (label && slicer) label->setVisible(slicer->_canSpin);
}

eng::Color4B GameScene::getAreaColor(int i) const {
    // Tested while still signed: -1 cast to std::size_t would become a huge index.
    if (i < 0 || i >= static_cast<int>(_areaColors.size())) {
        eng::logWarning("getAreaColor: no colour %d (0 to 6)", i);
        return eng::Color4B(0, 0, 0, 0);
    }
    return _areaColors[static_cast<std::size_t>(i)];
}

// ---- pausing ---------------------------------------------------------------------------------

void GameScene::onKeyDown() {
    AudioManager::getInstance()->play_effect(kButtonSound);
    // While the extra-life offer is up the key neither pauses nor resumes, although its sound has
    // played.
    if (getChildByTag(TAG_EXTRA_LIFE)) return;
    if (eng::Node* overlay = getChildByTag(TAG_PAUSE_OVERLAY)) {
        resumeThroughOverlay(overlay);
        return;
    }
    // The back key pauses as the pause button does: a game left running under the overlay
    // could be lost there.
    pauseGame();
}

void GameScene::pauseCall() {
    // Shrinks to 0.6 and returns to the HUD scale of 0.75; another end value would leave the
    // button resized after a press.
    if (_pauseItem)
        _pauseItem->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.6f),
                                                    eng::ScaleTo::create(0.1f, kPauseItemScale)));
    AudioManager::getInstance()->play_effect(kButtonSound);
    pauseGame();
}

void GameScene::pauseGame() {
    // Paused already: a second overlay would hide the first.
    if (getChildByTag(TAG_PAUSE_OVERLAY)) return;
    // The balls are held one by one, not left to the engine's pause, because a mode may override
    // holdRestForPause and keep the engine running.
    for (Ball* ball : _balls) ball->holdForPause();
    eng::Node* overlay = createPauseOverlay();
    if (!overlay) {
        // Without the menus' overlay a bare node stands in, so the back key can resume.
        overlay = eng::Node::create();
        overlay->setName("PauseStandIn");
    }
    addChild(overlay, TAG_PAUSE_OVERLAY, TAG_PAUSE_OVERLAY);
    holdRestForPause();
}

void GameScene::holdRestForPause() { eng::Director::getInstance()->pause(); }

// Undoes pauseGame, and resumes the engine even where holdRestForPause is overridden. The loop
// takes off each child with the tag, since one left behind would make the next pauseGame return
// early.
void GameScene::resumeFromPause() {
    eng::Director::getInstance()->resume();
    for (Ball* ball : _balls) ball->releaseFromPause();
    while (eng::Node* overlay = getChildByTag(TAG_PAUSE_OVERLAY)) overlay->removeFromParent();
}

// ---- the play clock --------------------------------------------------------------------------

void GameScene::time_colock_call(float) {
    _clock += 1;
    // A count of 49 does not pass, 50 does. The timer is then gone, so it raises the flag once per
    // scene.
    if (_clock > 49) {
        unschedule(kClockKey);
        GameDateManager::getInstance()->_interstitialDue = true;
    }
}

// ---- cutting -----------------------------------------------------------------------------------

void GameScene::addWorldPoint(CuttingSprite* slicer) {
    // Reads the slicer's position as it stands, so settleSlicerDrop has to run first.
    if (slicer) addWorldPoint(slicer->getPosition(), slicer->_cutKind);
}

bool GameScene::settleSlicerDrop(CuttingSprite* slicer) {
    if (!slicer) return false;
    // The settled point is written back even when it is off the board, and the answer is about
    // that point, not the raw drop.
    const eng::Vec2 settled = settleDropPoint(slicer->getPosition());
    slicer->setPosition(settled);
    return rectContainPoint(settled);
}
