// The end of a Trio game: the bonus steps of balls cut off, the last life lost, the extra-life
// offer, a continue, and the hand-over to the end-of-game screen.
//
// As in Classic each step acts once: from the last life lost the slicer is not ready, a
// continue is taken only while the game waits for one, and the end screen is asked for once.
#include "engine/base/Log.h"
#include "game/data/GameDateManager.h"
#include "game/modes/TrioScene.h"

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
    for (Ball* ball : _balls) stopBallIfMoving(ball);
    offerExtraLifeOrEnd();
}

void TrioScene::extraLife_Resume() {
    if (!takeContinue("trio")) return;
    showLives(1);
    _lives = 1;
    // Every ball moves on the way it was going, with the one life the game has.
    for (Ball* ball : _balls) {
        ball->start();
        ball->setLife(1);
    }
    slicerBackAfterContinue();
}

// ---- the end -------------------------------------------------------------------------------------

