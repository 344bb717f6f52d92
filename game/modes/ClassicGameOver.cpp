// The end of a Classic game: the last life lost, the extra-life offer, a continue, and the
// hand-over to the end-of-game screen.
//
// Each step acts once: from the last life lost the slicer is not ready, a continue is taken
// only while the game is waiting for one, and the end sequence and the hand-over to the end
// screen run once per game whatever asks for them (the offer, a video answer, the timeout).
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/EndOfGame.h"

namespace {
eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
} // namespace

void ClassicGame::gameOver() {
    if (_gameEnding) return;
    _gameEnding = true;
    // Hidden or not, a slicer at game over is not ready: picked up now it would cost a life
    // that no longer exists and end the game a second time.
    _nextFlag = false;
    _cutInProgress = false;
    stopBallIfMoving(firstBall());
    offerExtraLifeOrEnd();
}

void ClassicGame::stopBallIfMoving(Ball* ball) {
    if (!ball) return;
    if (const eng::PhysicsBody* body = ball->getPhysicsBody(); body && body->getVelocity() != eng::Vec2::ZERO)
        ball->isStop();
}

bool ClassicGame::offerExtraLifeOrEnd() {
    GameDateManager* store = GameDateManager::getInstance();
    if (_extraLifeOffered || store->_level <= 1) {
        endOver();
        return false;
    }
    _extraLifeOffered = true;
    store->save_moreLayerData(_outlineList, _extremesList);
    eng::Node* offer = EndOfGame::createExtraLifeOffer(_outlineList, _extremesList, gameMode());
    if (!offer) {
        endOver();
        return false;
    }
    addChild(offer, TAG_EXTRA_LIFE, TAG_EXTRA_LIFE);
    _lifeVideoWait = 0;
    schedule([this](float dt) { watchLifeVideo(dt); }, 0, eng::Node::REPEAT_FOREVER, 0, kVideoWatchKey);
    return true;
}

void ClassicGame::watchLifeVideo(float dt) {
    GameDateManager* store = GameDateManager::getInstance();
    if (!store->isRewardedVideoPending() || !store->isPendingVideoForLife()) {
        _lifeVideoWait = 0;
        return;
    }
    _lifeVideoWait += dt;
    if (_lifeVideoWait < kLifeVideoTimeout) return;
    eng::log("%s: no answer to the video for a life in %.0f s; the game ends as if it was not watched",
             describe().c_str(), static_cast<double>(kLifeVideoTimeout));
    unschedule(kVideoWatchKey);
    // Answered for the host: the request is used up, so a late answer finds nothing to resume.
    store->resumeVideoFaid();
    endCall();
}

bool ClassicGame::takeContinue(const char* modeName) {
    if (!_gameEnding || _endOverStarted || _endCallDone) {
        eng::log("%s: a continue arrived while no game was waiting for one; ignored", modeName);
        return false;
    }
    unschedule(kVideoWatchKey);
    _gameEnding = false;
    _coins = GameDateManager::getInstance()->getCoin();  // the offer may have spent coins
    showCoins();
    return true;
}

void ClassicGame::extraLife_Resume() {
    if (!takeContinue("classic")) return;
    showLives(1);
    Ball* ball = firstBall();
    if (ball) {
        ball->start();
        ball->setLife(ball->getLife() + 1);
    }
    slicerBackAfterContinue();
}

void ClassicGame::slicerBackAfterContinue() {
    runAction(eng::Sequence::create(call([this] { _slicer->cuttingType(_slicerHome); }),
                                    call([this] { setLabelVis(_rotateHint, _slicer); }),
                                    call([this] { nextFlagCall(true); })));
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.3f, kStartKey);
}

void ClassicGame::endOver() {
    if (_endOverStarted || _endCallDone) return;
    _endOverStarted = true;
    _gameEnding = true;
    _nextFlag = false;
    unschedule(kVideoWatchKey);
    for (Ball* ball : _balls) ball->setVisible(false);
    hideSlicers();
    runAction(eng::Sequence::create(call([this] { endDotActions(); }), eng::DelayTime::create(1.1f),
                                    call([this] { endCall(); })));
}

void ClassicGame::endCall() {
    // Only a game that is over ends: a stray answer while it is still played is ignored.
    if (_endCallDone || !_gameEnding) return;
    _endCallDone = true;
    _nextFlag = false;
    unschedule(kVideoWatchKey);
    GameDateManager* store = GameDateManager::getInstance();
    if (bestLevel() < store->_level) {
        setBestLevel(store->_level);
        store->submitScore(gameMode());
    }
    store->save_moreLayerData(_outlineList, _extremesList);
    store->_lastScreen = gameMode();
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), call([this] { delayEndOver(); })));
}

void ClassicGame::delayEndOver() {
    eng::Scene* end = EndOfGame::createEndScene(_outlineList, _extremesList, gameMode());
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(endFadeSeconds(), end));
}

int ClassicGame::bestLevel() const { return GameDateManager::getInstance()->bestLevel(gameMode()); }

void ClassicGame::setBestLevel(int level) { GameDateManager::getInstance()->setBestLevel(gameMode(), level); }
