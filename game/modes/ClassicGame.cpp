// A Classic game's set-up, its tutorial and its touches.
#include "game/common/GameLanguage.h"
#include "game/modes/ClassicGame.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/AudioManager.h"
#include "game/common/DeviceLanguage.h"
#include "game/data/GameTexts.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"
#include "game/modes/CommonEffects.h"
#include "game/modes/PlayFieldDump.h"
#include "game/ui/PausedLayer.h"

namespace {

// Names the dump writer that init() adds and the destructor removes, so both must use this same
// string.
constexpr const char* kDumpWriter = "playScene";

constexpr const char* kTextFont = "fonts/FONT_SansGB65.fnt";

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

// The texts of the play screen follow the language the device reports.
std::string deviceText(slicefield::TextId id) {
    return std::string(slicefield::gameText(id, deviceLanguageNow()));
}

} // namespace

// ---- creation and the one instance -----------------------------------------------------------

eng::Scene* ClassicGame::CreateScene() {
    // The scene first: the game is built into a world that already exists.
    eng::Scene* scene = BaseGameLayer::CreateScene();
    return holdInScene(scene, create());
}

// Whatever create() runs has finished before the layer gets its world here, so set-up code cannot
// count on _physicsWorld. A null layer gives a null scene back to the caller.
eng::Scene* ClassicGame::holdInScene(eng::Scene* scene, ClassicGame* layer) {
    if (!layer) return nullptr;
    layer->_physicsWorld = scene->getPhysicsWorld();
    if (layer->_physicsWorld) layer->_physicsWorld->setGravity(eng::Vec2(0, -500));
    scene->addChild(layer);
    return scene;
}

ClassicGame* ClassicGame::create() { return eng::createRef<ClassicGame>(); }

// A mode built on the protected NotClassicInstance constructor skips this line, so it is not
// recorded as the Classic game.
ClassicGame::ClassicGame() { ModeInstance<ClassicGame>::recordInstance(this); }

ClassicGame::~ClassicGame() {
    // Every ClassicGame registers its dump writer under the same name. Removing it without asking
    // forgetInstance() could take away the writer of a game created after this one.
    if (ModeInstance<ClassicGame>::forgetInstance(this)) eng::removeStateDumpWriter(kDumpWriter);
}

// ---- set-up ----------------------------------------------------------------------------------

bool ClassicGame::init() {
    if (!GameScene::init()) return false;

    _cutSide = SIDE_OUTSIDE;
    _cutInProgress = false;
    _bonusCount = 0;
    _tutorialOn = false;
    GameDateManager* store = GameDateManager::getInstance();
    store->_curScreen = gameMode();
    store->setRewardedVideoListener(gameMode(), this);

    layOutClassic();
    // layOutClassic() makes the slicer through layOutSlicer(). tapSlicer(), dropSlicer() and
    // noMovedOrOutside() use the pointer without a check, so a game without a slicer must not get
    // past this point.
    if (!_slicer) {
        eng::logWarning("classic: no slicer could be made; there is no game to play");
        return false;
    }
    for (int i = 0; i < playMode().balls; ++i)
        addBallToLayer(visibleOrigin() + eng::Vec2(visibleSize().width / 2, visibleSize().height / 2));
    addMenuTool();
    addCorwn(gameMode());
    // The frame loop waits half a second: until startUpdate() runs, update() is not scheduled and
    // no cut can be followed.
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, kStartKey);

    if (store->getFirstGame()) {
        addTutorial();
        store->firstGame(false);
        _tutorialOn = true;
    }
    // The lambda holds no pointer to this game. It looks the instance up at each dump and writes
    // only while that game is running.
    eng::addStateDumpWriter(kDumpWriter, [](nlohmann::json& dump) {
        if (ClassicGame* game = ClassicGame::getInstance(); game && game->isRunning()) game->writeDump(dump);
    });
    return true;
}

void ClassicGame::layOutClassic() {
    const eng::Size vs = visibleSize();
    const eng::Vec2 o = visibleOrigin();
    const float r = _boardRatio;

    eng::Sprite* livesIcon = eng::Sprite::createWithSpriteFrameName("game_ball.png");
    // The board is 2 * r of the screen width across, so its half side is r widths. With a zero
    // origin, a 600 by 1000 screen and r = 0.4, the board's top edge is at 500 + 240 = 740 and the
    // icons' centre at 500 + 327 = 827.
    float iconY = o.y + vs.height * 0.5f + vs.width * (r + 0.145f);
    if (livesIcon) {
        livesIcon->setScale(1.1f);
        const float w = livesIcon->getBoundingBox().size.width;
        // Half the scaled width is added so that the icon's left edge, not its centre, lines up
        // with the board's left edge. The bonus icon mirrors this on the right, and both widths
        // must be read after setScale().
        livesIcon->setPosition(o.x + vs.width * (0.5f - r) + w / 2, iconY);
        addChild(livesIcon, 0, TAG_LIVES_ICON);
        if (_livesLabel)
            _livesLabel->setPosition(livesIcon->getPosition() + eng::Vec2(w * 0.6f + 20, 0));
    }

    _bonusIcon = eng::Sprite::createWithSpriteFrameName("extralife_0.png");
    if (_bonusIcon) {
        _bonusIcon->setScale(0.68f);
        const float w = _bonusIcon->getBoundingBox().size.width;
        _bonusIcon->setPosition(o.x + vs.width * (0.5f + r) - w / 2, iconY);
        addChild(_bonusIcon);
    }
    layOutSlicer();
}

void ClassicGame::layOutSlicer() {
    _slicer = CuttingSprite::create(eng::random(0, 1) == 0 ? CUT_ACROSS : CUT_STRAIGHT);
    if (_slicer) addChild(_slicer, _slicer->getLocalZOrder());

    _rotateHint = eng::Label::createWithBMFont(kTextFont, deviceText(slicefield::TextId::RotateHint));
    if (_rotateHint) {
        _rotateHint->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        _rotateHint->setOpacity(150);
        addChild(_rotateHint, 1, TAG_ROTATE_HINT);
    }

    const float ratio = GameDateManager::getInstance()->_screenRatio;
    const int shape = pickByScreenRatio(ratio, 0, 1, 2);
    if (shape == 0) {
        if (_levelLabel) _levelLabel->setScale(1.2f);
        _slicerScale = 0.71f;
        placeRotateHint(0.66f, -30, -50);
    } else if (shape == 1) {
        _slicerScale = 0.83f;
        placeRotateHint(0.77f, -25, -36);
    } else {
        // This shape keeps the slicer's own scale. _slicerScale has to be set in each branch
        // before placeRotateHint(), which applies it.
        _slicerScale = _slicer ? _slicer->getScale() : 1.0f;
        placeRotateHint(0.9f, 0, 0);
    }

    if (_slicer) {
        // Home is read only after placeRotateHint() has scaled and shifted the slicer. Read
        // earlier, it would lack the shape's offset, and each return home would put the slicer in
        // the wrong place.
        _slicerHome = _slicer->getPosition();
        if (!_slicer->_canSpin && _rotateHint) _rotateHint->setVisible(false);
    }
}

void ClassicGame::placeRotateHint(float hintScale, float slicerDy, float hintDy) {
    if (_slicer) _slicer->setScale(_slicerScale);
    if (_rotateHint) {
        _rotateHint->setScale(hintScale);
        float y = visibleOrigin().y + visibleSize().height * 0.125f;
        if (_slicer && _slicer->_spinSprite) {
            eng::Sprite* spin = _slicer->_spinSprite;
            const eng::Vec2 world = _slicer->convertToWorldSpace(spin->getPosition());
            // The indicator's box is measured in the slicer's own space, so its height is scaled
            // to match the world position. A box 40 high at scale 0.71 counts as 28.4; with a hint
            // 30 high, the hint's centre lands 14.2 + 9.9 = 24.1 above the indicator's centre.
            const float spinHeight = spin->getBoundingBox().size.height * _slicer->getScaleY();
            y = world.y + spinHeight * 0.5f + _rotateHint->getBoundingBox().size.height * 0.33f;
        }
        _rotateHint->setPosition(visibleOrigin().x + 0.5f * visibleSize().width, y);
    }
    // The hint was placed against the slicer before this shift, so the two offsets are
    // independent: with -30 and -50 the hint ends up 20 closer to the indicator.
    Common::moveY(_slicer, slicerDy);
    Common::moveY(_rotateHint, hintDy);
}

void ClassicGame::startUpdate(float) {
    if (!_physicsWorld && getScene()) _physicsWorld = getScene()->getPhysicsWorld();
    // stepPhysics() advances the world itself, three times 1/180 s or 1/60 s a frame. With
    // automatic stepping left on, the ball would be moved by both.
    if (_physicsWorld) _physicsWorld->setAutoStep(false);
    scheduleUpdate();
}

// ---- the first game's tutorial -----------------------------------------------------------------

void ClassicGame::addTutorial() {
    const eng::Size vs = visibleSize();
    const eng::Vec2 o = visibleOrigin();
    _tutorialHand = eng::Sprite::createWithSpriteFrameName("hand.png");
    if (_tutorialHand) {
        _tutorialHand->setPosition(_slicerHome);
        _tutorialHand->setAnchorPoint(eng::Vec2(0, 1));
        addChild(_tutorialHand, 1002);
    }
    _tutorialLine1 = eng::Label::createWithBMFont(kTextFont, deviceText(slicefield::TextId::TutorialLine1));
    _tutorialLine2 = eng::Label::createWithBMFont(kTextFont, deviceText(slicefield::TextId::TutorialLine2));
    if (_tutorialLine1 && _tutorialLine2) {
        _tutorialLine1->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        _tutorialLine2->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        const float width = _tutorialLine2->getContentSize().width;
        const float s = width > 0 ? vs.width * (2 * _boardRatio - 0.1f) / width : 1.0f;
        _tutorialLine1->setPosition(o + eng::Vec2(0.5f * vs.width, 0.52f * vs.height));
        _tutorialLine1->setScale(s);
        addChild(_tutorialLine1, 1001);
        _tutorialLine2->setScale(s);
        _tutorialLine2->setPosition(_tutorialLine1->getPositionX(),
                                    _tutorialLine1->getPositionY() - _tutorialLine1->getBoundingBox().size.height * 1.03f);
        addChild(_tutorialLine2, 1001);
    }
    firstGameAction();
}

void ClassicGame::firstGameAction() {
    const eng::Size vs = visibleSize();
    const eng::Vec2 o = visibleOrigin();
    if (_tutorialHand) {
        // A loop stopped halfway leaves the hand somewhere along its path, so each start puts it
        // back on the slicer.
        _tutorialHand->setPosition(_slicerHome);
        // One round lasts 0.3 + 0.3 + 1.0 + 0.8 = 2.4 s, the same as the text's 0.6 + 1.0 + 0.8
        // below. Change one without the other and the hand and the words drift apart.
        _tutorialHand->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(0.3f, 0.28f), eng::ScaleTo::create(0.3f, 0.4f),
            eng::MoveTo::create(1.0f, o + eng::Vec2(0.5f * vs.width, 0.45f * vs.height)),
            eng::MoveTo::create(0.8f, _slicerHome))));
    }
    for (eng::Label* line : {_tutorialLine1, _tutorialLine2}) {
        if (!line) continue;
        line->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(0.6f), eng::FadeIn::create(1.0f), eng::FadeOut::create(0.8f))));
    }
}

void ClassicGame::pauseTutorial() {
    if (_tutorialHand) {
        _tutorialHand->setVisible(false);
        _tutorialHand->stopAllActions();
    }
    for (eng::Label* line : {_tutorialLine1, _tutorialLine2}) {
        if (!line) continue;
        // The lines are hidden by opacity, not visibility, so the fade-in of the next loop brings
        // them back by itself; only the hand needs setVisible(true).
        line->setOpacity(0);
        line->stopAllActions();
    }
}

void ClassicGame::restartTutorial() {
    if (!_tutorialOn) return;
    // Stopped first: a loop already running would otherwise run twice as fast.
    pauseTutorial();
    if (_tutorialHand) _tutorialHand->setVisible(true);
    firstGameAction();
}

void ClassicGame::endTutorial() {
    _tutorialOn = false;
    pauseTutorial();
    if (_tutorialHand) _tutorialHand->removeFromParent();
    if (_tutorialLine1) _tutorialLine1->removeFromParent();
    if (_tutorialLine2) _tutorialLine2->removeFromParent();
    // The removed nodes may be gone, so the pointers are cleared; the null checks in the other
    // tutorial methods then skip them.
    _tutorialHand = nullptr;
    _tutorialLine1 = _tutorialLine2 = nullptr;
}

// ---- touches ---------------------------------------------------------------------------------

bool ClassicGame::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 location = touch->getLocation();
    // Tested before the slicer's readiness, so the game can be paused while a cut is growing.
    // Returning false gives the touch up, and no drag follows from it.
    if (_pauseMark && _pauseMark->getBoundingBox().containsPoint(location)) {
        pauseCall();
        return false;
    }
    if (_tutorialOn) pauseTutorial();
    // This check also covers a null slicer, so it must stay ahead of the box test.
    if (!mayPickUpSlicer()) return false;
    if (!_slicer->getBoundingBox().containsPoint(location)) return false;
    // While the slicer is held it is not ready, which keeps a second finger from picking it up.
    // noMovedOrOutside() or nextFlagCall() sets the flag again.
    _nextFlag = false;
    return true;
}

void ClassicGame::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (slicerHeldBack()) {
        _slicer->setPosition(_slicerHome);
        return;
    }
    const eng::Vec2 location = touch->getLocation();
    // Measured from where the touch began, not from the last move. With the limit of 60, an offset
    // of (6, 4) gives 52 and is ignored, while (6, 5) gives 61 and drags. A finger that returns
    // near its start stops moving the slicer, and letting go there counts as a tap.
    if ((location - touch->getStartLocation()).lengthSquared() <= dragThresholdSquared()) return;
    // The slicer floats above the finger, so the player sees where it will land.
    _slicer->setPosition(location.x, location.y + _slicer->getBoundingBox().size.height * 0.7f);
    if (_slicer->_slicerSprite) _slicer->_slicerSprite->setOpacity(150);
    if (_rotateHint) _rotateHint->setVisible(false);
    if (_slicer->_spinSprite) _slicer->_spinSprite->setVisible(false);
}

void ClassicGame::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (slicerHeldBack()) {
        _slicer->setPosition(_slicerHome);
        return;
    }
    const eng::Vec2 location = touch->getLocation();
    if ((location - touch->getStartLocation()).lengthSquared() <= kDragThresholdSquared) {
        tapSlicer(location);
        return;
    }
    // Every drop is settled off the corners' rows and columns before anything reads it.
    if (!rectContainPoint(_slicer->getPosition()) || !settleSlicerDrop(_slicer)) {
        // The slicer's own position was tested, not the finger's, which is lower. A drop off the
        // board or one that cannot be settled costs no life and starts no cut.
        noMovedOrOutside();
        return;
    }
    dropSlicer();
}

void ClassicGame::onTouchCancelled(eng::Touch*, eng::Event*) {
    // A growing cut is still judged and later built from the slicer's position, so the slicer must
    // stay where it was dropped.
    if (isProgressing()) return;
    // A cancelled pick-up sends the slicer home; a game that has ended keeps it away.
    if (!_nextFlag && !_cutInProgress && !_gameEnding) noMovedOrOutside();
}

void ClassicGame::tapSlicer(const eng::Vec2& location) {
    noMovedOrOutside();
    // Only a slicer that can rotate turns; the others just go home.
    if (!_slicer->_canSpin) return;
    if (_rotateHint) _rotateHint->setVisible(true);
    // The slicer is already home here, so this tests the finger against its resting box. A finger
    // that slid just off the edge sends it home without turning it.
    if (_slicer->getBoundingBox().containsPoint(location)) {
        AudioManager::getInstance()->play_effect("sounds/drop1.wav");
        _slicer->clickSpin();
    }
}

void ClassicGame::dropSlicer() {
    _cutInProgress = true;
    _lastDecidedSide = SIDE_OUTSIDE;
    // Judged once now, so the cut computed at the drop is this cut's, not the last one's.
    judgeDirection(0);
    schedule([this](float dt) { judgeDirection(dt); }, 0, eng::Node::REPEAT_FOREVER, 0.01f, kJudgeKey);
    AudioManager::getInstance()->play_effect("sounds/drop2.wav");
    // Copied once, so that the growth and the choice to run resumeBeginQuick() agree even if the
    // slicer's flag changes before the calls run.
    const bool quick = _slicer->_quickCut;
    std::vector<eng::FiniteTimeAction*> calls = {
        eng::CallFunc::create([this] { createDots(); }),
        eng::CallFunc::create([this] {
            // The growing bars need the cut's ends even while the ball sits on its line.
            const int judged = _cutSide;
            _cutSide = decidedCutSide();
            addWorldPoint(_slicer);
            // The judge's own result goes back, because judgeDirection() passes it to cutSideOf()
            // as the previous side.
            _cutSide = judged;
        }),
        eng::CallFunc::create([this, quick] { setProgressTimer(_slicer, quick); }),
    };
    if (quick) calls.push_back(eng::CallFunc::create([this] { resumeBeginQuick(); }));
    runAction(eng::Sequence::create(calls));
}

void ClassicGame::noMovedOrOutside() {
    _nextFlag = true;
    _slicer->setPosition(_slicerHome);
    if (_slicer->_slicerSprite) _slicer->_slicerSprite->setOpacity(255);
    // A slicer that cannot spin leaves the indicator and the hint as they are, so the hint hidden
    // at layout stays hidden.
    if (_slicer->_canSpin) {
        if (_slicer->_spinSprite) _slicer->_spinSprite->setVisible(true);
        if (_rotateHint) _rotateHint->setVisible(true);
    }
    restartTutorial();
}

void ClassicGame::nextFlagCall(bool ready) {
    _nextFlag = ready;
    restartTutorial();
}

void ClassicGame::writeDump(nlohmann::json& dump) const {
    writePlayField(*this, dump);
    dump["slicers"] = nlohmann::json::array();
    // Without a slicer the array is still written, but empty.
    if (_slicer) dump["slicers"].push_back(slicerDump(*_slicer));
    dump["cutInProgress"] = _cutInProgress;
    dump[playMode().dumpSection] = {{"quickPrice", _quickPrice},     {"garbagePrice", _garbagePrice}, {"bonusCount", _bonusCount},
                       {"tutorial", _tutorialOn},       {"ready", _nextFlag},            {"gameEnding", _gameEnding},
                       {"cutSide", _cutSide}};
}

void ClassicGame::showLives(int n) {
    // Changes only the text; the count itself is kept by the ball, and onBallHit() passes in its
    // lives less one.
    if (_livesLabel) _livesLabel->setString(std::to_string(n));
}

void ClassicGame::showCoins() {
    if (_coinLabel) _coinLabel->setString(std::to_string(_coins));
}

eng::Node* ClassicGame::createPauseOverlay() { return PausedLayer::create(); }

void ClassicGame::resumeThroughOverlay(eng::Node* overlay) {
    // Any other overlay, a null one included, fails the cast and the game resumes directly.
    if (auto* paused = dynamic_cast<PausedLayer*>(overlay)) paused->pausedCall();
    else resumeFromPause();
}
