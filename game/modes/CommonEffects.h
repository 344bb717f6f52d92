#pragma once
// Short effects that every play mode plays on its scene: a burst of small balls where a ball
// hit a growing cut, a burst rising from the lives icon when a life is lost, the progress strip
// shattering when a level is complete, and a small layout helper.
//
// Each effect makes its own sprites, starts their actions and returns at once; every sprite
// removes itself from its parent when its action ends, so the caller keeps nothing. A missing
// picture simply means no pieces (the frame lookup logs it).
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace Common {

// The four colours the pieces are painted in, one drawn at random for each piece.
extern const eng::Color3B kEffectColours[4];

// Pieces in each burst, and how long they live.
constexpr int kHitPieces = 10;
constexpr float kHitSeconds = 0.5f;
constexpr float kHitReach = 80.0f;        // farthest a hit piece flies along each axis
constexpr int kLostLifePieces = 15;
constexpr float kLostLifeSeconds = 0.7f;
constexpr int kStripPieces = 28;
constexpr float kStripPieceSide = 23.0f;  // the strip breaks into squares of this side
constexpr float kStripPieceDelay = 0.02f; // each square to the left starts this much later
constexpr float kStripPieceSeconds = 0.12f;

// Ten pieces fly from `position`, each up to 80 points along each axis in the direction the
// ball was moving (a zero component counts as positive), over 0.5 s. Pieces are at most
// scale + 0.25 large.
void ballCollsionAnimation(const eng::Vec2& velocity, float scale, const eng::Vec2& position, eng::Node* parent);

// Fifteen pieces rise from `position` (the lives icon), spread sideways, shrink to a fifth and
// fade over 0.7 s.
void loseLifeAnimation(float scale, const eng::Vec2& position, eng::Node* parent);

// The progress strip, whose left end is at `position`, breaks into 28 squares of 23 points
// from its head backwards: the rightmost starts at once, each one to its left 0.02 s later,
// each tumbling away for 0.12 s. All are gone 0.66 s after the call.
void progressAnimation(eng::Node* parent, const eng::Vec2& position, const eng::Color3B& colour);

// Moves the node by dy vertically.
void moveY(eng::Node* node, float dy);

} // namespace Common
