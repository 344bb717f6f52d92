// A Trio game's frame: the balls' vote on the side of a cut, the hit test over all balls, a
// life lost from the shared stock, the end of a cut with the balls it leaves outside, and the
// level decision at 45 % with the balls' part of the level change.
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/modes/CommonEffects.h"
#include "game/modes/TrioCutVote.h"
#include "game/modes/TrioScene.h"

namespace {

eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }

eng::Vec2 velocityOf(const Ball* ball) {
    const eng::PhysicsBody* body = ball ? ball->getPhysicsBody() : nullptr;
    return body ? body->getVelocity() : eng::Vec2::ZERO;
}

} // namespace

// ---- the side judge and the hit test -------------------------------------------------------------

void TrioScene::judgeDirection(float) {
    if (!_slicer) return;
    _cutSide = trioCutSideOf(_slicer->_cutKind, ballPositions(), _slicer->getPosition(), _cutSide);
    if (_cutSide != SIDE_ON_LINE) _lastDecidedSide = _cutSide;
}

bool TrioScene::isCollsion() {
    for (std::size_t i = 0; i < _balls.size(); ++i) {
        if (!touchesGrowingCut(_balls[i])) continue;
        _hitBall = static_cast<int>(i);
        // The burst flies the way the ball was going, even if a game over stops it first.
        _hitVelocity = velocityOf(_balls[i]);
        scheduleOnce([this](float dt) { ballCollsion(dt); }, 0, kHitKey);
        scheduleOnce([this](float dt) { loseLife(dt); }, 0, kLoseLifeKey);
        return true;
    }
    return false;
}

void TrioScene::onBallHit() {
    // The lives belong to the game, not to the ball that hit; no ball shrinks.
    _lives -= 1;
    showLives(_lives);
    if (_lives < 1) {
        _cutInProgress = false;
        runAction(eng::Sequence::create(call([this] { continueGameOver(); }), call([this] { gameOver(); })));
        return;
    }
    runAction(eng::Sequence::create(call([this] { continueGameOver(); }),
                                    call([this] { _slicer->cuttingType(_slicerHome); }),
                                    call([this] { setLabelVis(_rotateHint, _slicer); }),
                                    call([this] { nextFlagCall(true); })));
}

void TrioScene::ballCollsion(float) {
    if (_hitBall < 0 || _hitBall >= static_cast<int>(_balls.size())) return;
    burstAt(_balls[static_cast<std::size_t>(_hitBall)], _hitVelocity);
}

void TrioScene::burstAt(const Ball* ball, const eng::Vec2& velocity) {
    if (!ball) return;
    Common::ballCollsionAnimation(velocity, ball->getScale(), ball->getPosition(), ball->getParent());
}

// ---- the end of a cut ------------------------------------------------------------------------------

void TrioScene::cutFinished() {
    paly_sound();
    _cutInProgress = false;
    unschedule(kJudgeKey);
    // A vote still undecided at the very end keeps the side last found, so the walls that are
    // added always belong to a cut that is applied.
    _cutSide = decidedCutSide();
    // The balls vote once more where the piece is cut away: a fast ball crosses an arm's line
    // in a frame, and the piece most balls are in when the walls go up is the one that stays.
    runAction(eng::Sequence::create(call([this] {
                                        judgeDirection(0);
                                        _cutSide = decidedCutSide();
                                        addWorldPoint(_slicer);
                                    }),
                                    call([this] { initClipLayer(); }),
                                    call([this] { isRemoveBalls(); }),
                                    call([this] { addSegment(_slicer->getPosition(), _slicer); }),
                                    call([this] { isBeyongHalfArea(); })));
}

void TrioScene::isRemoveBalls() {
    for (int i = static_cast<int>(_balls.size()) - 1; i >= 0; --i) {
        Ball* ball = _balls[static_cast<std::size_t>(i)];
        if (rectContainPoint(ball->getPosition())) continue;
        _hitBall = i;
        // Each ball cut off bursts at its own place, the way it was going now (the level's end
        // may stop it before the burst plays), and is found again by itself, not by a number
        // that another removal may have moved.
        const eng::RefPtr<Ball> held(ball);
        const eng::Vec2 velocity = velocityOf(ball);
        runAction(eng::Sequence::create(call([this, held, velocity] { burstAt(held.get(), velocity); }),
                                        call([this, held] {
                                            const auto it = std::find(_balls.begin(), _balls.end(), held.get());
                                            if (it != _balls.end()) removeBalls(static_cast<int>(it - _balls.begin()));
                                        }),
                                        call([this] { setExtraSpr(); })));
    }
}

// ---- levels -----------------------------------------------------------------------------------

void TrioScene::isBeyongHalfArea() {
    const double removed = removedShare();
    if (_progressStrip) _progressStrip->setColor(_levelColor3);
    if (levelReached(removed)) completeLevel(removed);
    // While the level goes on the strip shows twice the share, as in Classic: full would be at
    // one half, which the level never reaches.
    else levelGoesOn(static_cast<float>(removed));
}

void TrioScene::completeLevel(double removed) {
    initDrawLayer();
    if (_backdropNode) _backdropNode->clear();
    _slicer->setVisible(false);
    for (Ball* ball : _balls) ball->isStop();
    // Scaled so that the goal fills the strip exactly.
    const float shown = static_cast<float>(removed * 0.5 / levelGoal());
    runAction(eng::Sequence::create(call([this, shown] {
                                        if (_progressStrip) _progressStrip->setCurPerent(shown);
                                    }),
                                    call([this] { destoryPreEdge(); }), call([this] { dotActions(); }),
                                    eng::DelayTime::create(kDotsBeforeZoomSeconds),
                                    call([this] { reInitWorldVec(_rotateHint, _slicer, _slicerHome); })));
}

void TrioScene::appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label, CuttingSprite* slicer) {
    calls.push_back(call([label, slicer] { setLabelVis(label, slicer); }));
    calls.push_back(eng::DelayTime::create(kBeforeRelaunchSeconds));
    calls.push_back(call([this] { addCorwn(MODE_TRIO); }));
    // The balls that came through the level run again, and the board is filled up to three
    // where the last of them is.
    calls.push_back(call([this] { runBalls(); }));
    calls.push_back(call([this] { addBallS(); }));
    calls.push_back(call([this] { nextFlagCall(true); }));
    calls.push_back(call([this] { isAreaConatinBall(); }));
}
