// The board on screen: backdrop, fill and outline, the zoom layer of a level change, the dot
// grid of each drop and its bursts.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "game/field/GameScene.h"
#include "game/field/StripWalk.h"

namespace {
constexpr float kBoardLineWidth = 2.0f;
// Above the balls, which addBallToLayer puts at z order 1.
constexpr int kDotZ = 2;
constexpr float kDotScale = 0.2f;
const eng::Color4F kNoColour(0, 0, 0, 0);

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

// A random burst offset, x drawn before y.
eng::Vec2 burstOffset() {
    // Two statements, because C++ does not fix the order in which function arguments are
    // evaluated.
    const int x = eng::random(-80, 80);
    const int y = eng::random(-80, 80);
    return eng::Vec2(static_cast<float>(x), static_cast<float>(y));
}
} // namespace

void GameScene::addBallRunArea() {
    const eng::Size vs = visibleSize();

    _progressStrip = ProgressStrip::create();
    if (_progressStrip) {
        _progressStrip->setColor(_levelColor3);
        // The track behind the strip: the strip's full length in faint white.
        eng::LayerColor* track = eng::LayerColor::create(eng::Color4B(255, 255, 255, 80));
        // Without this the layer would ignore its anchor point, and the position below would not
        // mean the middle of its left edge.
        track->setIgnoreAnchorPointForPosition(false);
        track->setAnchorPoint(eng::Vec2(0, 0.5f));
        track->setPosition(_progressStrip->getPosition());
        track->setContentSize(eng::Size((vs.width + vs.width) * _boardRatio, _progressStrip->getBoundingBox().size.height));
        addChild(track);
        addChild(_progressStrip);
    }

    _backdropNode = eng::DrawNode::create(kBoardLineWidth);
    _fillNode = eng::DrawNode::create(kBoardLineWidth);
    _outlineNode = eng::DrawNode::create(kBoardLineWidth);
    // With equal z order the nodes draw in the order they are added: backdrop lowest, then fill,
    // then outline.
    addChild(_backdropNode);
    addChild(_fillNode);
    addChild(_outlineNode);

    setUpBoardOutline(vs, visibleOrigin(), _boardRatio);
    segDrawBg(_backdropNode, _backdropColor);
    initClipLayer();
    recordBoardStart();
}

// Paints the board as rectangles, since a corner cut can leave an L-shaped outline, which is not
// convex. With a null node nothing is drawn, but the walk still runs with both strip limits.
void GameScene::segDrawBg(eng::DrawNode* node, const eng::Color4F& colour) {
    if (node) node->clear();
    _stripLeft = 3000;
    _stripRight = 0;
    walkStrips(vecMaxToMin(_outline), _stripLeft, _stripRight, [&](const BoardStrip& s) {
        if (!node) return;
        const eng::Vec2 quad[4] = {eng::Vec2(s.left, s.bottom), eng::Vec2(s.right, s.bottom), eng::Vec2(s.right, s.top),
                                   eng::Vec2(s.left, s.top)};
        // No border here, or the joins between neighbouring strips would show as lines.
        node->drawPolygon(quad, 4, colour, 0, kNoColour);
    });
}

void GameScene::drawEdges(eng::DrawNode* node) {
    if (node) node->clear();
    // The moment a cut takes effect.
    if (!_newOutline.empty()) {
        // Happens even when node is null. The pending outline is emptied afterwards so that a
        // later call redraws the current board and does not adopt the same result again.
        _outline = _newOutline;
        _newOutline.clear();
    }
    if (!node || _outline.empty()) return;
    std::vector<eng::Vec2> points;
    points.reserve(_outline.size());
    for (const VertexPoint& v : _outline) points.push_back(v._point);
    node->drawPolygon(points, kNoColour, 2, eng::Color4F::WHITE);
}

// drawEdges goes first because it adopts a pending cut; the centre and the fill then follow the
// new outline.
void GameScene::initClipLayer() {
    drawEdges(_outlineNode);
    settingEdgeCenter();
    segDrawBg(_fillNode, _levelColor);
}

void GameScene::initDrawLayer() {
    removeZoomLayer();
    const eng::Size vs = visibleSize();
    eng::Layer* layer = eng::Layer::create();
    layer->setIgnoreAnchorPointForPosition(false);
    // With the middle as anchor, scaling the layer zooms about the centre of the visible area.
    layer->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    layer->setPosition(eng::Vec2(0.5f * vs.width, 0.5f * vs.height) + visibleOrigin());
    layer->setContentSize(vs);
    layer->setVisible(false);
    addChild(layer);
    _zoomLayer = layer;

    _zoomFillNode = eng::DrawNode::create(kBoardLineWidth);
    _zoomOutlineNode = eng::DrawNode::create(kBoardLineWidth);
    // The layer owns both nodes and the members are plain pointers, which is why removeZoomLayer
    // nulls them together with the layer.
    layer->addChild(_zoomFillNode);
    layer->addChild(_zoomOutlineNode);
    _zoomFillNode->clear();
    _zoomOutlineNode->clear();
}

void GameScene::layerToWorldPoint() {
    eng::Layer* layer = _zoomLayer.get();
    if (!layer || !layer->getParent()) return;  // no zoom layer on the scene
    // The conversion takes in the layer's present scale and position, so this has to run before
    // the layer is removed.
    BoardOutline::layerToWorldPoint([layer](const eng::Vec2& p) { return layer->convertToWorldSpace(p); });
}

void GameScene::removeZoomLayer() {
    if (_zoomLayer && _zoomLayer->getParent()) _zoomLayer->removeFromParent();
    _zoomLayer.reset();
    _zoomFillNode = nullptr;
    _zoomOutlineNode = nullptr;
}

void GameScene::createDots() {
    // The dots of an earlier drop that never burst (a lost cut, say) would stay hidden in the
    // scene for ever; dots still flying remove themselves.
    for (const eng::RefPtr<eng::Sprite>& dot : _dots)
        if (dot->getParent() && !dot->isVisible()) dot->removeFromParent();
    _dots.clear();
    _dotSequences.clear();

    for (const eng::Vec2& at : dotGridPositions()) {
        eng::Sprite* dot = eng::Sprite::createWithSpriteFrameName("game_ball.png");
        if (!dot) return;  // no picture, no dots
        dot->setPosition(at);
        dot->setScale(kDotScale);
        dot->setVisible(false);
        addChild(dot, kDotZ);
        // The reference keeps a dot valid after its RemoveSelf action has taken it off the scene.
        _dots.emplace_back(dot);
    }
}

void GameScene::dotActions() {
    _savedOutline = _outline;
    _dotSequences.clear();
    // Runs from the back so that an erase does not shift dots still to be visited. The dots off
    // the current outline remain, so drawEdges must have adopted the cut before this.
    for (std::size_t i = _dots.size(); i-- > 0;) {
        if (!rectContainPoint(_dots[i]->getPosition())) continue;
        _dots[i]->removeFromParent();
        _dots.erase(_dots.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // The head of the strip's fill, where the removed piece's dots end up.
    eng::Vec2 target;
    if (_progressStrip) target = _progressStrip->getPosition() + eng::Vec2(_progressStrip->getProWidth(), 0);

    for (const eng::RefPtr<eng::Sprite>& dot : _dots) {
        const eng::Vec2 burst = burstOffset();
        // Without a strip the target is where the burst ends: a dot at (100, 200) with burst (30,
        // -50) stays at (130, 150) and fades there.
        const eng::Vec2 to = _progressStrip ? target : dot->getPosition() + burst;
        _dotSequences.emplace_back(eng::Sequence::create(
            eng::MoveBy::create(0.3f, burst), eng::Spawn::create(eng::MoveTo::create(0.5f, to), eng::FadeOut::create(0.5f)),
            eng::RemoveSelf::create()));
    }
    // Sequence j belongs to dot j: the list was emptied above and filled in the order of _dots.
    for (std::size_t j = 0; j < _dots.size(); ++j) {
        _dots[j]->setVisible(true);
        _dots[j]->runAction(_dotSequences[j].get());
    }
}

void GameScene::endDotActions() {
    if (_outlineNode) _outlineNode->clear();
    if (_fillNode) _fillNode->clear();
    // This also empties _dotSequences, so the pairs made below start at index 0.
    createDots();

    std::vector<eng::Sprite*> bursting;
    for (std::size_t i = _dots.size(); i-- > 0;) {
        eng::Sprite* dot = _dots[i].get();
        // Odd indices burst: of five dots 3 and 1 stay, while 4, 2 and 0 go. Walking backwards
        // leaves the lower indices unchanged by an erase, so the parity test holds.
        if (i % 2 == 1) {
            _dotSequences.emplace_back(eng::Sequence::create(eng::MoveBy::create(0.5f, burstOffset()),
                                                             eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
            bursting.push_back(dot);
        } else {
            dot->removeFromParent();
            _dots.erase(_dots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Paired through bursting, not _dots: the sequences were made from the highest index down, so
    // dot 3 comes before dot 1, while _dots holds them the other way round.
    for (std::size_t j = 0; j < bursting.size(); ++j) {
        bursting[j]->setVisible(true);
        bursting[j]->runAction(_dotSequences[j].get());
    }
}
