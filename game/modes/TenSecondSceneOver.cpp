// The end of a Ten-second game: the countdown run out, the extra-life offer, a continue with ten
// more seconds, and the hand-over to the end-of-game screen.
//
// As in Classic each step acts once: from the game over nothing can be picked up until a
// continue, a continue is taken only while the game waits for one, and the end sequence and the
// hand-over run once per game whatever asks for them (the offer, a video answer, the timeout).
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/EndOfGame.h"
#include "game/modes/TenSecondScene.h"

namespace {
eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
// The end screen fades in faster after a game against the clock.
constexpr float kEndFadeSeconds = 0.35f;
} // namespace

void TenSecondScene::gameOver() {
    if (_gameEnding) return;
    _gameEnding = true;
    // A cut still growing when the time ran out is lost with it: its bars go now, and its
    // outline can never be adopted later.
    if (_cutInProgress) {
        continueGameOver();
        unschedule(kJudgeKey);
    }
    _cutInProgress = false;
    _slicer->setPosition(_slicerHome);
    // At home but not ready: picked up now, it would cut during the end or behind the offer.
    _nextFlag = false;
    if (Ball* ball = firstBall()) {
        if (const eng::PhysicsBody* body = ball->getPhysicsBody(); body && body->getVelocity() != eng::Vec2::ZERO)
            ball->isStop();
    }
    unschedule(kTimeOverKey);
    if (getChildByTag(TAG_EXTRA_LIFE)) return;

    GameDateManager* store = GameDateManager::getInstance();
    if (_extraLifeOffered || store->_level <= 1) {
        endOver();
        return;
    }
    _extraLifeOffered = true;
    unscheduleUpdate();
    store->save_moreLayerData(_outlineList, _extremesList);
    eng::Node* offer = EndOfGame::createExtraLifeOffer(_outlineList, _extremesList, MODE_TEN_SECOND);
    if (!offer) {
        endOver();
        return;
    }
    _timeUp = true;
    addChild(offer, TAG_EXTRA_LIFE, TAG_EXTRA_LIFE);
    _lifeVideoWait = 0;
    schedule([this](float dt) { watchLifeVideo(dt); }, 0, eng::Node::REPEAT_FOREVER, 0, kVideoWatchKey);
}

void TenSecondScene::extraLife_Resume() {
    if (!_gameEnding || _endOverStarted || _endCallDone) {
        eng::log("ten seconds: a continue arrived while no game was waiting for one; ignored");
        return;
    }
    unschedule(kVideoWatchKey);
    _gameEnding = false;
    _timeUp = false;
    _coins = GameDateManager::getInstance()->getCoin();  // the offer may have spent coins
    showCoins();
    if (Ball* ball = firstBall()) ball->start();
    _timeLeft += kBonusSeconds;
    showTimeLeft();
    runAction(eng::Sequence::create(call([this] { _slicer->cuttingType(_slicerHome); }),
                                    call([this] { setLabelVis(_rotateHint, _slicer); }),
                                    call([this] { nextFlagCall(true); })));
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.3f, kStartKey);
    scheduleTimeOver(1.3f);
}

void TenSecondScene::endOver() {
    if (_endOverStarted || _endCallDone) return;
    unscheduleUpdate();
    unschedule(kTimeOverKey);
    continueGameOver();
    ClassicGame::endOver();
}

void TenSecondScene::endCall() {
    // Only a game that is over ends: a stray answer while it is still played is ignored.
    if (_endCallDone || !_gameEnding) return;
    _endCallDone = true;
    _nextFlag = false;
    unschedule(kVideoWatchKey);
    GameDateManager* store = GameDateManager::getInstance();
    if (store->getTenSecLevel() < store->_level) {
        store->setTenSecLevel(store->_level);
        store->submitScore(MODE_TEN_SECOND);
    }
    store->save_moreLayerData(_outlineList, _extremesList);
    store->_lastScreen = MODE_TEN_SECOND;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), call([this] { delayEndOver(); })));
}

void TenSecondScene::delayEndOver() {
    eng::Scene* end = EndOfGame::createEndScene(_outlineList, _extremesList, MODE_TEN_SECOND);
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kEndFadeSeconds, end));
}
