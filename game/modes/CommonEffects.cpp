/*
 * Plays short, one-shot bursts of sprites on a parent node. The effects share one pattern: the
 * pieces are created, added to the parent and collected in a local vector, and only then are they
 * set moving, each by an action that ends in its removal. Nothing is kept between calls, so a
 * second burst can start while the first is still running. Without a parent nothing happens.
 */
#include "game/modes/CommonEffects.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"

namespace Common {

const eng::Color3B kEffectColours[4] = {
    {238, 203, 79}, {14, 228, 254}, {238, 79, 221}, {86, 79, 238}};

namespace {

const char* const kBallFrame = "game_ball.png";
const char* const kStripFrame = "progress_strip.png";

// The bounds are the first and last index of kEffectColours, so a change in the table's size must
// be matched here.
const eng::Color3B& randomEffectColour() { return kEffectColours[eng::random(0, 3)]; }

} // namespace

void ballCollsionAnimation(const eng::Vec2& velocity, float scale, const eng::Vec2& position, eng::Node* parent) {
    if (!parent) return;
    // A ball of scale 1 gives pieces of up to 1.25.
    const float largest = scale + 0.25f;
    std::vector<eng::Sprite*> pieces;
    for (int i = 0; i < kHitPieces; ++i) {
        eng::Sprite* piece = eng::Sprite::createWithSpriteFrameName(kBallFrame);
        if (!piece) return;
        piece->setScale(eng::rand01() * largest);
        parent->addChild(piece);
        piece->setPosition(position);
        piece->setOpacity(150);
        piece->setColor(randomEffectColour());
        pieces.push_back(piece);
    }
    // Sizes and colours are drawn for all pieces before the first flight is drawn; merging the two
    // loops would change the order in which random numbers are used up.
    for (eng::Sprite* piece : pieces) {
        float dx = eng::rand01() * kHitReach;
        // Only the signs of the velocity matter, not the speed: (-3, 0) sends the pieces left and
        // up.
        if (velocity.x < 0) dx = -dx;
        float dy = eng::rand01() * kHitReach;
        if (velocity.y < 0) dy = -dy;
        piece->runAction(eng::Sequence::create(eng::MoveBy::create(kHitSeconds, eng::Vec2(dx, dy)),
                                               eng::RemoveSelf::create()));
    }
}

void loseLifeAnimation(float scale, const eng::Vec2& position, eng::Node* parent) {
    if (!parent) return;
    const float largest = scale + 0.25f;
    std::vector<eng::Sprite*> pieces;
    for (int i = 0; i < kLostLifePieces; ++i) {
        eng::Sprite* piece = eng::Sprite::createWithSpriteFrameName(kBallFrame);
        if (!piece) return;
        // The added 0.05 keeps a low draw from giving an invisible piece; at scale 1 the sizes run
        // from 0.05 to 1.3.
        piece->setScale(eng::rand01() * largest + 0.05f);
        parent->addChild(piece);
        piece->setPosition(position);
        piece->setOpacity(220);
        piece->setColor(randomEffectColour());
        pieces.push_back(piece);
    }
    for (eng::Sprite* piece : pieces) {
        const float dx = static_cast<float>(eng::random(-45, 45));
        const float dy = static_cast<float>(eng::random(20, 60));
        // Moving, shrinking and fading run together, and removal waits for all three. ScaleBy
        // multiplies the piece's own random scale, so 0.5 ends at 0.1.
        piece->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveBy::create(kLostLifeSeconds, eng::Vec2(dx, dy)),
                               eng::ScaleBy::create(kLostLifeSeconds, 0.2f), eng::FadeOut::create(kLostLifeSeconds)),
            eng::RemoveSelf::create()));
    }
}

void progressAnimation(eng::Node* parent, const eng::Vec2& position, const eng::Color3B& colour) {
    if (!parent) return;
    std::vector<eng::Sprite*> pieces;
    for (int i = 0; i < kStripPieces; ++i) {
        eng::Sprite* piece = eng::Sprite::createWithSpriteFrameName(kStripFrame);
        if (!piece) return;
        // Half a side is added because the position is the square's centre: the first lies 11.5
        // from the left end, the last 27 * 23 + 11.5 = 632.5.
        piece->setPosition(position + eng::Vec2(i * kStripPieceSide + kStripPieceSide / 2, 0));
        piece->setColor(colour);
        const eng::Size content = piece->getContentSize();
        // Width and height are fitted separately, so a picture of any shape becomes a square; an
        // empty one would divide by zero.
        if (content.width > 0 && content.height > 0)
            piece->setScale(kStripPieceSide / content.width, kStripPieceSide / content.height);
        parent->addChild(piece, 10000);
        pieces.push_back(piece);
    }
    // Each square's flight is drawn left to right, then the squares are set off from the
    // head backwards: the delay, not the order of starting, is what shows.
    std::vector<eng::FiniteTimeAction*> flights(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float a = eng::rand01();
        const float b = eng::rand01();
        // One draw, b, sets both distances, so b = 0.5 gives 5 across and 23 up or down. The
        // other, a, picks the direction and, through k, the final size: squares that fly up end
        // larger than those that fly down.
        const float dy = a > 0.5f ? b * 46 : -b * 46;
        const float dx = b * 10;
        float angle = static_cast<float>(eng::random(30, 150));
        if (eng::rand01() > 0.5f) angle = -angle;
        const float k = a * 0.7f;
        // The last square gets 0 and the first 27 * 0.02 = 0.54 s.
        const float delay = static_cast<float>(kStripPieces - 1 - static_cast<int>(i)) * kStripPieceDelay;
        const eng::Size content = pieces[i]->getContentSize();
        // ScaleTo takes an absolute scale, so the fit to the square's side is worked out again
        // here; with a = 0.5 the side ends at 0.35 * 23, about 8 points.
        const float sx = content.width > 0 ? k * kStripPieceSide / content.width : 0;
        const float sy = content.height > 0 ? k * kStripPieceSide / content.height : 0;
        flights[i] = eng::Sequence::create(
            eng::DelayTime::create(delay),
            eng::Spawn::create(eng::MoveBy::create(kStripPieceSeconds, eng::Vec2(dx, dy)),
                               eng::RotateBy::create(kStripPieceSeconds, angle),
                               eng::ScaleTo::create(kStripPieceSeconds, sx, sy)),
            eng::RemoveSelf::create());
    }
    // The index is unsigned, so it is tested before it is decremented; with no pieces the body
    // never runs.
    for (std::size_t i = pieces.size(); i-- > 0;) pieces[i]->runAction(flights[i]);
}

void moveY(eng::Node* node, float dy) {
    if (node) node->setPosition(node->getPosition() + eng::Vec2(0, dy));
}

} // namespace Common
