// The end of a Just-three game: the last slicer used up, the extra-life offer with three new
// slicers behind it, a continue with three drops, and the hand-over to the end-of-game screen.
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
#include "game/modes/JustThreeScene.h"

namespace {
eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
} // namespace

void JustThreeScene::gameOver() {
    if (_gameEnding) return;
    _gameEnding = true;
    _nextFlag = false;
    _cutInProgress = false;
    if (Ball* ball = firstBall()) {
        if (const eng::PhysicsBody* body = ball->getPhysicsBody(); body && body->getVelocity() != eng::Vec2::ZERO)
            ball->isStop();
    }
    GameDateManager* store = GameDateManager::getInstance();
    if (_extraLifeOffered || store->_level <= 1) {
        endOver();
        return;
    }
    _extraLifeOffered = true;
    store->save_moreLayerData(_outlineList, _extremesList);
    eng::Node* offer = EndOfGame::createExtraLifeOffer(_outlineList, _extremesList, MODE_JUST_THREE);
    if (!offer) {
        endOver();
        return;
    }
    addChild(offer, TAG_EXTRA_LIFE, TAG_EXTRA_LIFE);
    _lifeVideoWait = 0;
    schedule([this](float dt) { watchLifeVideo(dt); }, 0, eng::Node::REPEAT_FOREVER, 0, kVideoWatchKey);
    if (quickToolPending()) resumeBeginQuick();
    else reInitCuttingSpr();
    // The slicers behind the offer wait for a continue: picked up while the game is over they
    // would cost a drop that no longer exists and end the game a second time.
    _nextFlag = false;
}

void JustThreeScene::extraLife_Resume() {
    if (!_gameEnding || _endOverStarted || _endCallDone) {
        eng::log("just three: a continue arrived while no game was waiting for one; ignored");
        return;
    }
    unschedule(kVideoWatchKey);
    _gameEnding = false;
    _coins = GameDateManager::getInstance()->getCoin();  // the offer may have spent coins
    showCoins();
    if (Ball* ball = firstBall()) ball->start();
    // Three new slicers, three drops, ready at once.
    reInitCuttingSpr();
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.3f, kStartKey);
}

void JustThreeScene::endOver() {
    if (_endOverStarted || _endCallDone) return;
    _endOverStarted = true;
    _gameEnding = true;
    _nextFlag = false;
    unschedule(kVideoWatchKey);
    for (Ball* ball : _balls) ball->setVisible(false);
    for (const SlicerEntry& entry : _slicers) entry.slicer->setVisible(false);
    runAction(eng::Sequence::create(call([this] { endDotActions(); }), eng::DelayTime::create(1.1f),
                                    call([this] { endCall(); })));
}

void JustThreeScene::endCall() {
    // Only a game that is over ends: a stray answer while it is still played is ignored.
    if (_endCallDone || !_gameEnding) return;
    _endCallDone = true;
    _nextFlag = false;
    unschedule(kVideoWatchKey);
    GameDateManager* store = GameDateManager::getInstance();
    if (store->getJustThreeLevel() < store->_level) {
        store->setJustThreeLevel(store->_level);
        store->submitScore(MODE_JUST_THREE);
    }
    store->save_moreLayerData(_outlineList, _extremesList);
    store->_lastScreen = MODE_JUST_THREE;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), call([this] { delayEndOver(); })));
}

void JustThreeScene::delayEndOver() {
    eng::Scene* end = EndOfGame::createEndScene(_outlineList, _extremesList, MODE_JUST_THREE);
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.5f, end));
}
