// The end of a Just-three game: the last slicer used up, the extra-life offer with three new
// slicers behind it, a continue with three drops, and the hand-over to the end-of-game screen.
//
// As in Classic each step acts once: from the game over nothing can be picked up until a
// continue, a continue is taken only while the game waits for one, and the end sequence and the
// hand-over run once per game whatever asks for them (the offer, a video answer, the timeout).
#include "engine/base/Log.h"
#include "game/data/GameDateManager.h"
#include "game/modes/JustThreeScene.h"

void JustThreeScene::gameOver() {
    if (_gameEnding) return;
    _gameEnding = true;
    _nextFlag = false;
    _cutInProgress = false;
    stopBallIfMoving(firstBall());
    if (!offerExtraLifeOrEnd()) return;
    if (quickToolPending()) resumeBeginQuick();
    else reInitCuttingSpr();
    // The slicers behind the offer wait for a continue: picked up while the game is over they
    // would cost a drop that no longer exists and end the game a second time.
    _nextFlag = false;
}

void JustThreeScene::extraLife_Resume() {
    if (!takeContinue("just three")) return;
    if (Ball* ball = firstBall()) ball->start();
    // Three new slicers, three drops, ready at once.
    reInitCuttingSpr();
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.3f, kStartKey);
}

void JustThreeScene::hideSlicers() {
    for (const SlicerEntry& entry : _slicers) entry.slicer->setVisible(false);
}

