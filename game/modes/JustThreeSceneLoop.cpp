// What a Just-three cut leads to: a hit or a cut short of the level uses the held slicer up,
// the last one used up ends the game, and a level reached at half the area brings three new
// slicers on the zoomed board.
#include "engine/actions/Actions.h"
#include "game/data/GameDateManager.h"
#include "game/modes/CommonEffects.h"
#include "game/modes/JustThreeScene.h"

namespace {
eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
} // namespace

void JustThreeScene::loseLife(float) {}

void JustThreeScene::onBallHit() {
    Ball* ball = firstBall();
    if (ball && ball->canJustContinue()) {
        // The cut disappears and the slicer it came from is used up.
        runAction(eng::Sequence::create(call([this] { continueGameOver(); }), call([this] { dieCuttingSpr(); })));
        return;
    }
    _cutInProgress = false;
    runAction(eng::Sequence::create(call([this] { continueGameOver(); }), call([this] { gameOver(); })));
}

void JustThreeScene::isBeyongHalfArea() {
    const float removed = static_cast<float>(removedShare());
    if (_progressStrip) _progressStrip->setColor(_levelColor3);
    if (levelReached(removed)) levelComplete(removed);
    else levelGoesOn(removed);
}

void JustThreeScene::levelComplete(float removed) {
    ClassicGame::levelComplete(removed);
    // A quick tool bought for this level is given up with its slicers.
    tintItem(_quickItem, eng::Color3B::WHITE);
    if (_quickPriceLabel) _quickPriceLabel->setVisible(true);
}

void JustThreeScene::levelGoesOn(float removed) {
    if (CuttingSprite* slicer = heldSlicer()) slicer->setVisible(false);
    if (_progressStrip) _progressStrip->setCurPerent(removed);
    const bool quickCut = quickToolPending();
    auto strip = call([this, removed] {
        if (_progressStrip) _progressStrip->setProWidth(removed);
    });
    Ball* ball = firstBall();
    // Every cut short of the level takes one of the level's drops.
    if (ball && ball->canJustContinue()) {
        if (quickCut)
            runAction(eng::Sequence::create(strip, call([this] { dotActions(); }), call([this] { resumeBeginQuick(); }),
                                            call([this] { dieCuttingSpr(); })));
        else
            runAction(eng::Sequence::create(strip, call([this] { dotActions(); }),
                                            eng::DelayTime::create(kDotsBeforeZoomSeconds),
                                            call([this] { dieCuttingSpr(); })));
        return;
    }
    // The last drop of the level fell short: the game stops where it is.
    _cutInProgress = false;
    unscheduleAllCallbacks();
    runAction(eng::Sequence::create(strip, call([this] { dotActions(); }), eng::DelayTime::create(kDotsBeforeZoomSeconds),
                                    call([this] { gameOver(); })));
}

void JustThreeScene::hidePlayedSlicer() {
    if (CuttingSprite* slicer = heldSlicer()) slicer->setVisible(false);
}

void JustThreeScene::reInitWorldVec(eng::Label*, CuttingSprite*, const eng::Vec2&) { reInitWorldVec(); }

void JustThreeScene::reInitWorldVec() { ClassicGame::reInitWorldVec(_rotateHint, _slicer, _slicerHome); }

void JustThreeScene::slicersForNewLevel(CuttingSprite*, const eng::Vec2&) {
    // The new slicers stand at home at once, but cannot be picked up before the ball runs
    // again: a cut made meanwhile could finish the level while this change has still to launch
    // the ball, which would then fly off in the middle of the next zoom.
    reInitCuttingSpr();
    _nextFlag = false;
}

void JustThreeScene::appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label*, CuttingSprite*) {
    calls.push_back(eng::DelayTime::create(kBeforeRelaunchSeconds));
    calls.push_back(call([this] { addCorwn(MODE_JUST_THREE); }));
    calls.push_back(call([this] {
        if (Ball* ball = firstBall()) ball->isRun();
    }));
    calls.push_back(call([this] { isAreaConatinBall(); }));
    calls.push_back(call([this] { nextFlagCall(true); }));
}
