// The end of a Trio game: the bonus steps of balls cut off, the last life lost, the extra-life
// offer, a continue, and the hand-over to the end-of-game screen.
//
// As in Classic each step acts once: from the last life lost the slicer is not ready, a
// continue is taken only while the game waits for one, and the end screen is asked for once.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/EndOfGame.h"
#include "game/modes/TrioScene.h"

namespace {
eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
} // namespace

// ---- bonus steps -----------------------------------------------------------------------------

void TrioScene::setExtraSpr() { addBonusStep(); }

void TrioScene::bonusLife() {
    _lives += 1;
    giveBallsLives();
    showLives(_lives);
}

// ---- game over ---------------------------------------------------------------------------------

void TrioScene::gameOver() {
    if (_gameEnding) return;
    _gameEnding = true;
    // The slicer is not ready at game over: picked up now it would cost a life that no longer
    // exists and end the game a second time.
    _nextFlag = false;
    _cutInProgress = false;
    for (Ball* ball : _balls) {
        if (const eng::PhysicsBody* body = ball->getPhysicsBody(); body && body->getVelocity() != eng::Vec2::ZERO)
            ball->isStop();
    }
    GameDateManager* store = GameDateManager::getInstance();
    if (_extraLifeOffered || store->_level < 2) {
        endOver();
        return;
    }
    _extraLifeOffered = true;
    store->save_moreLayerData(_outlineList, _extremesList);
    eng::Node* offer = EndOfGame::createExtraLifeOffer(_outlineList, _extremesList, MODE_TRIO);
    if (!offer) {
        endOver();
        return;
    }
    addChild(offer, TAG_EXTRA_LIFE, TAG_EXTRA_LIFE);
    _lifeVideoWait = 0;
    schedule([this](float dt) { watchLifeVideo(dt); }, 0, eng::Node::REPEAT_FOREVER, 0, kVideoWatchKey);
}

void TrioScene::extraLife_Resume() {
    if (!_gameEnding || _endOverStarted || _endCallDone) {
        eng::log("trio: a continue arrived while no game was waiting for one; ignored");
        return;
    }
    unschedule(kVideoWatchKey);
    _gameEnding = false;
    _coins = GameDateManager::getInstance()->getCoin();  // the offer may have spent coins
    showCoins();
    showLives(1);
    _lives = 1;
    // Every ball moves on the way it was going, with the one life the game has.
    for (Ball* ball : _balls) {
        ball->start();
        ball->setLife(1);
    }
    runAction(eng::Sequence::create(call([this] { _slicer->cuttingType(_slicerHome); }),
                                    call([this] { setLabelVis(_rotateHint, _slicer); }),
                                    call([this] { nextFlagCall(true); })));
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.3f, kStartKey);
}

// ---- the end -------------------------------------------------------------------------------------

void TrioScene::endCall() {
    // Only a game that is over ends: a stray answer while it is still played is ignored.
    if (_endCallDone || !_gameEnding) return;
    _endCallDone = true;
    _nextFlag = false;
    unschedule(kVideoWatchKey);
    GameDateManager* store = GameDateManager::getInstance();
    if (store->getTrioLevel() < store->_level) {
        store->setTrioLevel(store->_level);
        store->submitScore(MODE_TRIO);
    }
    store->save_moreLayerData(_outlineList, _extremesList);
    store->_lastScreen = MODE_TRIO;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), call([this] { delayEndOver(); })));
}

void TrioScene::delayEndOver() {
    eng::Scene* end = EndOfGame::createEndScene(_outlineList, _extremesList, MODE_TRIO);
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.5f, end));
}
