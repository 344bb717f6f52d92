// A Classic game's frame: the physics steps, the side judge, the hit test, the end of a cut,
// and the level decision with the zoom to the next level.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/AudioManager.h"
#include "game/data/GameDateManager.h"
#include "game/field/CutSideJudge.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/CommonEffects.h"

namespace {

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

eng::CallFunc* call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }

} // namespace

// ---- every frame --------------------------------------------------------------------------------

void ClassicGame::update(float) {
    stepPhysics();
    followCut();
}

void ClassicGame::followCut() {
    if (!_cutInProgress) return;
    if (isProgressing()) {
        if (isCollsion()) onBallHit();
        return;
    }
    cutFinished();
}

void ClassicGame::stepPhysics() {
    // A fixed step whatever the frame took, so a slow frame never lets the ball through a wall.
    if (!_physicsWorld) return;
    for (int i = 0; i < kPhysicsSubsteps; ++i) _physicsWorld->step(kPhysicsSubstep);
}

void ClassicGame::judgeDirection(float) {
    const Ball* ball = firstBall();
    if (!ball || !_slicer) return;
    _cutSide = cutSideOf(_slicer->_cutKind, ball->getPosition(), _slicer->getPosition(), _cutSide);
    if (_cutSide != SIDE_ON_LINE) _lastDecidedSide = _cutSide;
}

int ClassicGame::decidedCutSide() const { return _cutSide == SIDE_ON_LINE ? _lastDecidedSide : _cutSide; }

bool ClassicGame::isProgressing() const {
    if (!_cutDot1 || !_cutDot2) return false;
    return _cutDot1->getNumberOfRunningActions() > 0 || _cutDot2->getNumberOfRunningActions() > 0;
}

bool ClassicGame::isCollsion() {
    if (!ballTouchesGrowingCut()) return false;
    scheduleOnce([this](float dt) { loseLife(dt); }, 0, kLoseLifeKey);
    return true;
}

bool ClassicGame::touchesGrowingCut(const Ball* ball) const {
    if (!ball) return false;
    const eng::Rect box = ball->getBoundingBox();
    bool hit = false;
    for (int tag : {TAG_CUT_BAR_1, TAG_CUT_BAR_2}) {
        if (const eng::Node* bar = getChildByTag(tag); bar && box.intersectsRect(bar->getBoundingBox())) hit = true;
    }
    return hit;
}

bool ClassicGame::ballTouchesGrowingCut() {
    const Ball* ball = firstBall();
    if (!touchesGrowingCut(ball)) return false;
    // The burst flies the way the ball was going when it hit, even if it stops before the
    // burst starts (a game over stops it at once).
    const eng::PhysicsBody* body = ball->getPhysicsBody();
    _hitVelocity = body ? body->getVelocity() : eng::Vec2::ZERO;
    scheduleOnce([this](float dt) { ballCollsion(dt); }, 0, kHitKey);
    return true;
}

void ClassicGame::onBallHit() {
    Ball* ball = firstBall();
    showLives(ball->getLife() - 1);
    continueGameOver();
    if (ball->canContinue()) {
        runAction(eng::Sequence::create(call([this] { _slicer->cuttingType(_slicerHome); }),
                                        call([this] { setLabelVis(_rotateHint, _slicer); }),
                                        call([this] { nextFlagCall(true); })));
        return;
    }
    _cutInProgress = false;
    runAction(eng::Sequence::create(call([this] { gameOver(); })));
}

void ClassicGame::ballCollsion(float) {
    const Ball* ball = firstBall();
    if (!ball) return;
    Common::ballCollsionAnimation(_hitVelocity, ball->getScale(), ball->getPosition(), ball->getParent());
}

void ClassicGame::loseLife(float) {
    eng::Node* icon = getChildByTag(TAG_LIVES_ICON);
    if (!icon) return;
    Common::loseLifeAnimation(icon->getScale(), icon->getPosition(), icon->getParent());
}

void ClassicGame::continueGameOver() {
    _cutInProgress = false;
    for (eng::Sprite* marker : {_cutDot1, _cutDot2}) {
        if (!marker) continue;
        marker->stopAllActions();
        marker->setVisible(false);
    }
    removeChildByTag(TAG_CUT_BAR_1);
    removeChildByTag(TAG_CUT_BAR_2);
    removeChildByTag(TAG_CUT_ORIGIN);
    // The drop is lost: its computed outline must never be adopted later.
    _newOutline.clear();
}

void ClassicGame::cutFinished() {
    paly_sound();
    _cutInProgress = false;
    // The ball on the cut's line at the very end leaves the side the judge last found, so
    // the walls that are added always belong to a cut that is applied.
    _cutSide = decidedCutSide();
    // The side is judged once more where the piece is cut away: a fast ball crosses an arm's
    // line in a frame, so it may have changed sides since the last judge, and the piece it is
    // in when the walls go up is the one that must stay.
    runAction(eng::Sequence::create(call([this] {
                                        judgeDirection(0);
                                        _cutSide = decidedCutSide();
                                        addWorldPoint(_slicer);
                                    }),
                                    call([this] { initClipLayer(); }),
                                    call([this] { addSegment(_slicer->getPosition(), _slicer); }),
                                    call([this] { isBeyongHalfArea(); })));
    unschedule(kJudgeKey);
}

// ---- levels -----------------------------------------------------------------------------------

double ClassicGame::removedShare() {
    const double start = _levelStartArea;
    return start > 0 ? (start - static_cast<double>(getArea())) / start : 0.0;
}

double ClassicGame::levelGoal() const { return playMode().goalAt(GameDateManager::getInstance()->_level); }

bool ClassicGame::levelReached(double removed) const { return playMode().completes(removed, GameDateManager::getInstance()->_level); }

void ClassicGame::isBeyongHalfArea() {
    const float removed = static_cast<float>(removedShare());
    // Before the strip moves: the big-cut test compares with what the strip showed before.
    setExtraSpr(removed);
    if (_progressStrip) _progressStrip->setColor(_levelColor3);
    if (levelReached(removed)) levelComplete(removed);
    else levelGoesOn(removed);
}

void ClassicGame::levelGoesOn(float removed) {
    _slicer->setVisible(false);
    if (_progressStrip) _progressStrip->setCurPerent(removed);
    runAction(eng::Sequence::create(call([this, removed] {
                                        if (_progressStrip) _progressStrip->setProWidth(removed);
                                    }),
                                    call([this] { dotActions(); }),
                                    call([this] { _slicer->cuttingType(_slicerHome); }),
                                    call([this] { setLabelVis(_rotateHint, _slicer); }),
                                    call([this] { nextFlagCall(true); })));
}

void ClassicGame::levelComplete(float removed) {
    if (_tutorialOn) endTutorial();
    initDrawLayer();
    if (_backdropNode) _backdropNode->clear();
    hidePlayedSlicer();
    runAction(eng::Sequence::create(call([this] {
                                        if (Ball* ball = firstBall()) ball->isStop();
                                    }),
                                    call([this, removed] {
                                        if (_progressStrip) _progressStrip->setCurPerent(removed);
                                    }),
                                    call([this] { destoryPreEdge(); }), call([this] { dotActions(); }),
                                    eng::DelayTime::create(kDotsBeforeZoomSeconds),
                                    call([this] { reInitWorldVec(_rotateHint, _slicer, _slicerHome); })));
}

void ClassicGame::reInitWorldVec(eng::Label* label, CuttingSprite* slicer, const eng::Vec2& home) {
    _soundIndex = 0;
    const eng::Vec2 stripPosition = _progressStrip ? _progressStrip->getPosition() : eng::Vec2::ZERO;
    const eng::Color3B stripColour = _progressStrip ? _progressStrip->getColor() : _levelColor3;
    GameDateManager* store = GameDateManager::getInstance();
    // The outline is read back once the zoom is over, not after a wait of about its length:
    // read a frame early, the new board would be short of its full size and the ball, carried
    // the whole way, could end outside it.
    _afterZoom = [this, store, stripPosition, stripColour, label, slicer, home] {
        std::vector<eng::FiniteTimeAction*> calls = {
            call([this] { layerToWorldPoint(); }),
            call([this] { removeZoomLayer(); }),
            call([this, store] { setfillColor_fillColorBg(store->_level); }),
            call([this] { initClipLayer(); }),
            call([this] { saveMoreLayersPoint(); }),
            call([this] { restartInit(); }),
            call([this] { initPhySics(); }),
            call([this] { segDrawBg(_backdropNode, _backdropColor); }),
            call([this, stripPosition, stripColour] { Common::progressAnimation(this, stripPosition, stripColour); }),
            call([this] {
                if (_progressStrip) _progressStrip->restart();
            }),
            call([this, slicer, home] { slicersForNewLevel(slicer, home); }),
        };
        appendRelaunch(calls, label, slicer);
        runAction(eng::Sequence::create(calls));
    };
    runAction(eng::Sequence::create(call([this] { drawLayerChange(); })));
}

void ClassicGame::slicersForNewLevel(CuttingSprite* slicer, const eng::Vec2& home) { slicer->cuttingType(home); }

void ClassicGame::appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label, CuttingSprite* slicer) {
    calls.push_back(eng::DelayTime::create(kBeforeRelaunchSeconds));
    calls.push_back(call([this] {
        if (Ball* ball = firstBall()) ball->isRun();
    }));
    calls.push_back(call([label, slicer] { setLabelVis(label, slicer); }));
    calls.push_back(call([this] { addCorwn(gameMode()); }));
    calls.push_back(call([this] { nextFlagCall(true); }));
    calls.push_back(call([this] { isAreaConatinBall(); }));
}

void ClassicGame::zoomFinished() {
    std::function<void()> next = std::move(_afterZoom);
    _afterZoom = nullptr;
    if (next) next();
}

void ClassicGame::drawLayerChange() {
    const eng::Size vs = visibleSize();
    const eng::Vec2 o = visibleOrigin();
    if (!_zoomLayer) {
        zoomFinished();
        return;
    }
    _zoomLayer->setVisible(true);
    settingEdgeCenter();
    // The piece is drawn in the zoom layer's own space, whose origin is the visible origin.
    for (VertexPoint& v : _outline) v._point -= o;
    _bottomPoint -= o;
    _rightPoint -= o;
    _topPoint -= o;
    _leftPoint -= o;
    drawEdges(_zoomOutlineNode);
    segDrawBg(_zoomFillNode, _levelColor);

    const eng::Vec2 m((_leftPoint.x + _rightPoint.x) / 2, (_bottomPoint.y + _topPoint.y) / 2);
    _zoomLayer->setAnchorPoint(eng::Vec2(m.x / vs.width, m.y / vs.height));
    _zoomLayer->setPosition(o + m);
    const float longest = std::max(_rightPoint.x - _leftPoint.x, _topPoint.y - _bottomPoint.y);
    const float s = longest > 0 ? 2 * _boardRatio * vs.width / longest : 1.0f;
    const eng::Vec2 v(vs.width / 2 - m.x, vs.height / 2 - m.y);
    _zoomLayer->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kZoomSeconds, s), eng::MoveBy::create(kZoomSeconds, v)),
        call([this] { zoomFinished(); })));
    followZoom(v);
    if (_outlineNode) _outlineNode->clear();
    if (_fillNode) _fillNode->clear();
}
