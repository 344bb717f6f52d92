// A Ten-second game's set-up, its countdown, its pause and its drop.
#include "game/modes/TenSecondScene.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/GameDateManager.h"
#include "game/modes/PlayFieldDump.h"

namespace {

constexpr const char* kDumpWriter = "tenSecondScene";
// The back key's resume lets the clock tick again a little later than the button's does.
constexpr float kBackKeyResumeDelay = 0.2f;

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

} // namespace

// ---- creation and the one instance -----------------------------------------------------------

eng::Scene* TenSecondScene::scene() {
    // The scene first: the game is built into a world that already exists.
    eng::Scene* scene = BaseGameLayer::CreateScene();
    return holdInScene(scene, create());
}

TenSecondScene* TenSecondScene::create() { return eng::createRef<TenSecondScene>(); }

TenSecondScene::TenSecondScene() : ClassicGame(NotClassicInstance{}) { ModeInstance<TenSecondScene>::recordInstance(this); }

TenSecondScene::~TenSecondScene() {
    if (ModeInstance<TenSecondScene>::forgetInstance(this)) eng::removeStateDumpWriter(kDumpWriter);
}

// ---- set-up ----------------------------------------------------------------------------------

bool TenSecondScene::init() {
    // The play field alone: Classic's own set-up (tools, tutorial, its best level) has no place
    // here.
    if (!GameScene::init()) return false;

    _cutSide = SIDE_OUTSIDE;
    _cutInProgress = false;
    _timeLeft = kStartSeconds;
    _countdownIdle = true;
    _alarmColor = eng::Color3B(217, 10, 22);
    _timeUp = false;
    GameDateManager* store = GameDateManager::getInstance();
    // Before the ball is made: it takes its size from the mode.
    store->_curScreen = MODE_TEN_SECOND;
    store->setRewardedVideoListener(MODE_TEN_SECOND, this);

    layOutClassic();
    if (!_slicer) {
        eng::logWarning("ten seconds: no slicer could be made; there is no game to play");
        return false;
    }
    addBallToLayer(visibleOrigin() + eng::Vec2(visibleSize().width / 2, visibleSize().height / 2));
    addCorwn(MODE_TEN_SECOND);
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, kStartKey);
    scheduleTimeOver(0.5f);

    eng::addStateDumpWriter(kDumpWriter, [](nlohmann::json& dump) {
        if (TenSecondScene* game = TenSecondScene::getInstance(); game && game->isRunning()) game->writeDump(dump);
    });
    return true;
}

void TenSecondScene::layOutClassic() {
    // The clock takes the lives' place: the time device where Classic's lives icon stands, the
    // seconds to its right. There is no counter of big cuts.
    const eng::Size vs = visibleSize();
    const eng::Vec2 o = visibleOrigin();
    const float r = _boardRatio;
    if (eng::Sprite* device = eng::Sprite::createWithSpriteFrameName("timeDevice.png")) {
        device->setScale(kDeviceScale);
        const float w = device->getBoundingBox().size.width;
        device->setPosition(o.x + vs.width * (0.5f - r) + w / 2, o.y + vs.height * 0.5f + vs.width * (r + 0.145f));
        addChild(device, 0, kTimeDeviceTag);
        _deviceColor = device->getColor();
        if (_livesLabel) {
            // The seconds grow to the right of the device.
            _livesLabel->setAnchorPoint(eng::Vec2(0, _livesLabel->getAnchorPoint().y));
            _livesLabel->setPosition(device->getPosition() + eng::Vec2(w * 0.6f + 20, 0));
        }
    }
    showTimeLeft();
    layOutSlicer();
}

// ---- the countdown ---------------------------------------------------------------------------

void TenSecondScene::scheduleTimeOver(float delay) {
    schedule([this](float dt) { timeOver(dt); }, 1.0f, eng::Node::REPEAT_FOREVER, delay, kTimeOverKey);
}

void TenSecondScene::showTimeLeft() {
    if (!_livesLabel) return;
    char text[16];
    std::snprintf(text, sizeof text, _timeLeft >= 0 && _timeLeft <= 9 ? "0%d" : "%d", _timeLeft);
    _livesLabel->setString(text);
}

void TenSecondScene::timeOver(float) {
    const int n = _timeLeft;
    if (n >= 0 && n <= 9) {
        showTimeLeft();
        startCountdown();
    } else if (n > 9) {
        showTimeLeft();
        stopCountdown();
    }
    // Below zero the label keeps "00": the next frame ends the game.
    _timeLeft -= 1;
}

void TenSecondScene::startCountdown() {
    if (_timeLeft > 9 || !_countdownIdle) return;
    _countdownIdle = false;
    eng::Node* device = getChildByTag(kTimeDeviceTag);
    if (!device || device->getActionByTag(kAlarmActionTag)) return;
    device->setColor(_alarmColor);
    eng::Action* pulse = eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.8f, 0.8f), eng::FadeOut::create(0.8f)),
        eng::Spawn::create(eng::FadeIn::create(0.001f), eng::ScaleTo::create(0.001f, kDeviceScale))));
    pulse->setTag(kAlarmActionTag);
    device->runAction(pulse);
}

void TenSecondScene::stopCountdown() {
    if (_countdownIdle) return;
    _countdownIdle = true;
    eng::Node* device = getChildByTag(kTimeDeviceTag);
    if (!device) return;
    device->stopAllActions();
    device->setScale(kDeviceScale);
    device->setOpacity(255);
    device->setColor(_deviceColor);
}

void TenSecondScene::startUpdateTime() {
    // A game that is over keeps its clock still; a level change starts it when it is done, so
    // a resume in the middle of one gives no seconds away.
    if (_gameEnding || _levelChanging) return;
    scheduleTimeOver(0.01f);
}

// ---- pausing and the drop ---------------------------------------------------------------------

bool TenSecondScene::pauseOverlayUp() const { return getChildByTag(TAG_PAUSE_OVERLAY) != nullptr; }

void TenSecondScene::resumeThroughOverlay(eng::Node* overlay) {
    ClassicGame::resumeThroughOverlay(overlay);
    // The game over stopped the loop, the clock and the ball for good (or until a continue): a
    // resume while it waits must not start them again, whatever overlay it came through.
    if (_gameEnding || _timeUp) {
        for (Ball* ball : _balls) ball->isStop();
        return;
    }
    if (!isScheduled(kStartKey)) startUpdate(0);
    if (!_levelChanging) scheduleTimeOver(kBackKeyResumeDelay);
}

void TenSecondScene::dropSlicer() {
    ClassicGame::dropSlicer();
    // The judge runs from this frame on, with no first delay.
    schedule([this](float dt) { judgeDirection(dt); }, 0, eng::Node::REPEAT_FOREVER, 0, kJudgeKey);
}

// ---- dumps -------------------------------------------------------------------------------------

void TenSecondScene::writeDump(nlohmann::json& dump) const {
    writePlayField(*this, dump);
    dump["slicers"] = nlohmann::json::array();
    if (_slicer) dump["slicers"].push_back(slicerDump(*_slicer));
    dump["cutInProgress"] = _cutInProgress;
    const eng::Node* device = getChildByTag(kTimeDeviceTag);
    dump[playMode().dumpSection] = {{"timeLeft", _timeLeft},
                         {"ticking", isScheduled(kTimeOverKey)},
                         {"alarm", device && device->getActionByTag(kAlarmActionTag) != nullptr},
                         {"timeUp", _timeUp},
                         {"ready", _nextFlag},
                         {"gameEnding", _gameEnding},
                         {"levelChanging", _levelChanging},
                         {"cutSide", _cutSide}};
}
