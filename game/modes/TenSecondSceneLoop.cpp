// A Ten-second game's frame, its hits, the measure of a cut with the time bonus, and the end of
// a level change.
#include "engine/actions/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/TenSecondScene.h"

namespace {
eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
} // namespace

// ---- every frame --------------------------------------------------------------------------------

void TenSecondScene::update(float) {
    stepPhysics();
    if (_timeLeft < 0) {
        gameOver();
        _cutInProgress = false;
        return;
    }
    followCut();
}

bool TenSecondScene::isCollsion() { return ballTouchesGrowingCut(); }

void TenSecondScene::onBallHit() {
    // The drop is lost and the game goes on: no life, and the clock keeps counting.
    runAction(eng::Sequence::create(call([this] { continueGameOver(); }),
                                    call([this] { _slicer->cuttingType(_slicerHome); }),
                                    call([this] { setLabelVis(_rotateHint, _slicer); }),
                                    call([this] { nextFlagCall(true); })));
}

// ---- levels -----------------------------------------------------------------------------------

void TenSecondScene::isBeyongHalfArea() {
    const float removed = static_cast<float>(removedShare());
    if (_progressStrip) _progressStrip->setColor(_levelColor3);
    // The strip is full when the level's goal is reached, whatever that goal is.
    const float shown = static_cast<float>(static_cast<double>(removed) * 0.5 / levelGoal());
    if (!levelReached(removed)) {
        levelGoesOn(shown);
        return;
    }
    // A level finished late in the countdown earns ten more seconds.
    if (_timeLeft <= kBonusWhenAtMost) _timeLeft += kBonusSeconds;
    unschedule(kTimeOverKey);
    _levelChanging = true;
    // The ball waits for the level change's own launch: stopped now, with no velocity to give
    // back, so a resume from the pause overlay during the change cannot send it across a
    // board that has no walls for the moment.
    if (Ball* ball = firstBall()) {
        ball->isStop();
        ball->_velocity = eng::Vec2::ZERO;
    }
    levelComplete(shown);
}

void TenSecondScene::reInitWorldVec(eng::Label* label, CuttingSprite* slicer, const eng::Vec2& home) {
    ClassicGame::reInitWorldVec(label, slicer, home);
    // Classic goes on the moment the zoom is over; this mode reads the new board a little
    // later, 0.7 s after the zoom began, and never before the zoom has ended.
    std::function<void()> next = std::move(_afterZoom);
    _afterZoom = [this, next] { runAction(eng::Sequence::create(eng::DelayTime::create(kAfterZoomSeconds), call(next))); };
}

void TenSecondScene::appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label,
                                    CuttingSprite* slicer) {
    calls.push_back(call([label, slicer] { setLabelVis(label, slicer); }));
    calls.push_back(eng::DelayTime::create(kBeforeRelaunchSeconds));
    calls.push_back(call([this] { addCorwn(MODE_TEN_SECOND); }));
    // Under the pause overlay the clock and the ball wait for the resume, which starts both.
    calls.push_back(call([this] {
        _levelChanging = false;
        if (!pauseOverlayUp()) startUpdateTime();
    }));
    calls.push_back(call([this] {
        Ball* ball = firstBall();
        if (!ball) return;
        ball->isRun();
        // Launched under the overlay: the pause holds it, and its resume lets it go.
        if (pauseOverlayUp()) ball->holdForPause();
    }));
    calls.push_back(call([this] { nextFlagCall(true); }));
    calls.push_back(call([this] {
        isAreaConatinBall();
        if (pauseOverlayUp())
            for (Ball* ball : _balls) ball->holdForPause();
    }));
}

void TenSecondScene::nextFlagCall(bool ready) {
    if (ready && _gameEnding) {
        // A slicer that comes back after the time ran out (its cut was measured in the same
        // frame) is not ready, and once the end has begun it stays out of sight.
        if (_endOverStarted) {
            _slicer->setVisible(false);
            if (_rotateHint) _rotateHint->setVisible(false);
        }
        return;
    }
    _nextFlag = ready;
}
