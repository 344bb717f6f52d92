// The end of a Ten-second game: the countdown run out, the extra-life offer, a continue with ten
// more seconds, and the hand-over to the end-of-game screen.
//
// As in Classic each step acts once: from the game over nothing can be picked up until a
// continue, a continue is taken only while the game waits for one, and the end sequence and the
// hand-over run once per game whatever asks for them (the offer, a video answer, the timeout).
#include "engine/base/Log.h"
#include "game/data/GameDateManager.h"
#include "game/modes/TenSecondScene.h"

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
    stopBallIfMoving(firstBall());
    unschedule(kTimeOverKey);
    if (getChildByTag(TAG_EXTRA_LIFE)) return;

    if (!offerExtraLifeOrEnd()) return;
    // Behind the offer the loop and the clock stand still until a continue.
    unscheduleUpdate();
    _timeUp = true;
}

void TenSecondScene::extraLife_Resume() {
    if (!takeContinue("ten seconds")) return;
    _timeUp = false;
    if (Ball* ball = firstBall()) ball->start();
    _timeLeft += kBonusSeconds;
    showTimeLeft();
    slicerBackAfterContinue();
    scheduleTimeOver(1.3f);
}

void TenSecondScene::endOver() {
    if (_endOverStarted || _endCallDone) return;
    unscheduleUpdate();
    unschedule(kTimeOverKey);
    continueGameOver();
    ClassicGame::endOver();
}

