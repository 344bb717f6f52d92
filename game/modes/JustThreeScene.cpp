// A Just-three game's set-up, its three slicers and the touches that pick one of them up.
#include "game/modes/JustThreeScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/AudioManager.h"
#include "game/data/GameDateManager.h"
#include "game/modes/PlayFieldDump.h"

namespace {

constexpr const char* kDumpWriter = "justThreeScene";

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

} // namespace

// ---- creation and the one instance -----------------------------------------------------------

eng::Scene* JustThreeScene::scene() {
    // The scene first: the game is built into a world that already exists.
    eng::Scene* scene = BaseGameLayer::CreateScene();
    return holdInScene(scene, create());
}

JustThreeScene* JustThreeScene::create() { return eng::createRef<JustThreeScene>(); }

JustThreeScene::JustThreeScene() : ClassicGame(NotClassicInstance{}) { ModeInstance<JustThreeScene>::recordInstance(this); }

JustThreeScene::~JustThreeScene() {
    if (ModeInstance<JustThreeScene>::forgetInstance(this)) eng::removeStateDumpWriter(kDumpWriter);
}

// ---- set-up ----------------------------------------------------------------------------------

bool JustThreeScene::init() {
    // The play field alone: Classic's own set-up (lives icon, bonus counter, hint, tutorial) has
    // no place here.
    if (!GameScene::init()) return false;

    _cutSide = SIDE_OUTSIDE;
    _cutInProgress = false;
    GameDateManager* store = GameDateManager::getInstance();
    // Before any slicer is made: in this mode the slicers show their plain pictures.
    store->_curScreen = MODE_JUST_THREE;
    store->setRewardedVideoListener(MODE_JUST_THREE, this);
    // The drops left are the ball's lives, and nothing shows them.
    if (_livesLabel) _livesLabel->setVisible(false);
    _slicers.clear();
    _slicerHomes.clear();

    addBallToLayer(visibleOrigin() + eng::Vec2(visibleSize().width / 2, visibleSize().height / 2));
    reInitCuttingSpr();
    if (_slicers.empty()) {
        eng::logWarning("just three: no slicer could be made; there is no game to play");
        return false;
    }
    addMenuTool();
    addCorwn(MODE_JUST_THREE);
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, kStartKey);

    eng::addStateDumpWriter(kDumpWriter, [](nlohmann::json& dump) {
        if (JustThreeScene* game = JustThreeScene::getInstance(); game && game->isRunning()) game->writeDump(dump);
    });
    return true;
}

// ---- the three slicers -------------------------------------------------------------------------

CuttingSprite* JustThreeScene::makeSlicer(int column) {
    CuttingSprite* slicer = CuttingSprite::create(eng::random(0, 1) == 0 ? CUT_ACROSS : CUT_STRAIGHT);
    if (!slicer) return nullptr;
    // These slicers never turn, so nothing may suggest they could.
    if (slicer->_spinSprite) slicer->_spinSprite->setVisible(false);
    addChild(slicer, slicer->getLocalZOrder());
    slicer->setScale(_slicerScale);
    slicer->setPosition(rowPosition(slicer, column));
    return slicer;
}

eng::Vec2 JustThreeScene::rowPosition(const CuttingSprite* slicer, int column) const {
    // Spaced by the width of the picture as it shows; without one, by the slicer's own width.
    float w = slicer->getContentSize().width;
    if (slicer->_slicerSprite) w = slicer->_slicerSprite->getBoundingBox().size.width;
    w *= _slicerScale;
    const eng::Vec2 home(0.5f * visibleSize().width, 0.125f * visibleSize().height);
    return visibleOrigin() + home + eng::Vec2(kSlicerSpacing * static_cast<float>(column) * w, 0);
}

void JustThreeScene::reInitCuttingSpr() {
    for (const SlicerEntry& entry : _slicers) entry.slicer->removeFromParent();
    _slicers.clear();
    // The held slicer goes with the others: nothing may go on pointing at a removed one.
    releaseHeldSlicer();

    for (int column = -1; column <= 1; ++column) {
        CuttingSprite* slicer = makeSlicer(column);
        if (!slicer) continue;
        _slicers.push_back({slicer, true});
    }
    // The i-th slicer always returns to the i-th home; every call finds the same places.
    _slicerHomes.clear();
    for (const SlicerEntry& entry : _slicers) _slicerHomes.push_back(entry.slicer->getPosition());

    if (Ball* ball = firstBall()) {
        ball->setLife(kSlicersPerLevel);
        ball->setScale(ball->_baseScale);
    }
    _nextFlag = true;
}

void JustThreeScene::dieCuttingSpr() {
    if (CuttingSprite* slicer = heldSlicer()) {
        slicer->setPosition(_slicerHomes[static_cast<std::size_t>(_heldSlicer)]);
        slicer->setVisible(false);
        _slicers[static_cast<std::size_t>(_heldSlicer)].alive = false;
    }
    releaseHeldSlicer();
    _nextFlag = true;
}

CuttingSprite* JustThreeScene::heldSlicer() const {
    if (_heldSlicer < 0 || _heldSlicer >= static_cast<int>(_slicers.size())) return nullptr;
    return _slicers[static_cast<std::size_t>(_heldSlicer)].slicer;
}

int JustThreeScene::aliveSlicers() const {
    int n = 0;
    for (const SlicerEntry& entry : _slicers) n += entry.alive ? 1 : 0;
    return n;
}

void JustThreeScene::holdSlicer(int index) {
    _heldSlicer = index;
    _slicer = heldSlicer();
}

void JustThreeScene::releaseHeldSlicer() {
    _heldSlicer = -1;
    _slicer = nullptr;
}

// ---- touches ---------------------------------------------------------------------------------

bool JustThreeScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 location = touch->getLocation();
    if (_pauseMark && _pauseMark->getBoundingBox().containsPoint(location)) {
        pauseCall();
        return false;
    }
    if (!_nextFlag) return false;
    releaseHeldSlicer();
    for (std::size_t i = 0; i < _slicers.size(); ++i) {
        const SlicerEntry& entry = _slicers[i];
        if (!entry.alive || !entry.slicer->getBoundingBox().containsPoint(location)) continue;
        holdSlicer(static_cast<int>(i));
        _nextFlag = false;
        return true;
    }
    return false;
}

void JustThreeScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    CuttingSprite* slicer = heldSlicer();
    if (!slicer) return;
    const eng::Vec2 location = touch->getLocation();
    if ((location - touch->getStartLocation()).lengthSquared() <= kDragThresholdSquared) return;
    // The slicer floats above the finger, so the player sees where it will land.
    slicer->setPosition(location.x, location.y + slicer->getBoundingBox().size.height * 0.7f);
    if (slicer->_slicerSprite) slicer->_slicerSprite->setOpacity(150);
}

void JustThreeScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    CuttingSprite* slicer = heldSlicer();
    if (!slicer) return;
    const eng::Vec2 location = touch->getLocation();
    if ((location - touch->getStartLocation()).lengthSquared() <= kDragThresholdSquared) {
        tapSlicer(location);
        return;
    }
    // Every drop is settled off the corners' rows and columns before anything reads it.
    if (!rectContainPoint(slicer->getPosition()) || !settleSlicerDrop(slicer)) {
        noMovedOrOutside();
        return;
    }
    dropSlicer();
}

void JustThreeScene::tapSlicer(const eng::Vec2&) { noMovedOrOutside(); }

void JustThreeScene::dropSlicer() {
    CuttingSprite* slicer = heldSlicer();
    if (!slicer) return;
    _cutInProgress = true;
    _lastDecidedSide = SIDE_OUTSIDE;
    // Judged once now, so the cut computed at the drop is this cut's, not the last one's.
    judgeDirection(0);
    schedule([this](float dt) { judgeDirection(dt); }, 0, eng::Node::REPEAT_FOREVER, 0, kJudgeKey);
    AudioManager::getInstance()->play_effect("sounds/drop2.wav");
    const bool quick = slicer->_quickCut;
    runAction(eng::Sequence::create({
        eng::CallFunc::create([this] { createDots(); }),
        eng::CallFunc::create([this] {
            // The growing bars need the cut's ends even while the ball sits on its line.
            const int judged = _cutSide;
            _cutSide = decidedCutSide();
            addWorldPoint(_slicer);
            _cutSide = judged;
        }),
        eng::CallFunc::create([this, quick] { setProgressTimer(_slicer, quick); }),
    }));
}

void JustThreeScene::noMovedOrOutside() {
    CuttingSprite* slicer = heldSlicer();
    if (!slicer) return;
    _nextFlag = true;
    slicer->setPosition(_slicerHomes[static_cast<std::size_t>(_heldSlicer)]);
    if (slicer->_slicerSprite) slicer->_slicerSprite->setOpacity(255);
}

// ---- dumps -------------------------------------------------------------------------------------

void JustThreeScene::writeDump(nlohmann::json& dump) const {
    writePlayField(*this, dump);
    dump["slicers"] = nlohmann::json::array();
    for (const SlicerEntry& entry : _slicers) {
        nlohmann::json slicer = slicerDump(*entry.slicer);
        slicer["alive"] = entry.alive;
        dump["slicers"].push_back(std::move(slicer));
    }
    dump["cutInProgress"] = _cutInProgress;
    dump[playMode().dumpSection] = {{"quickPrice", _quickPrice}, {"garbagePrice", _garbagePrice}, {"ready", _nextFlag},
                         {"gameEnding", _gameEnding}, {"heldSlicer", _heldSlicer},     {"cutSide", _cutSide},
                         {"dropsLeft", firstBall() ? firstBall()->getLife() : 0}};
}
