#pragma once
// Where the dots of a drop go: a 50-point grid laid band by band over the board. The dots
// that end up on the piece a cut removes burst into the progress strip; at the end of a game
// the whole grid dissolves the board.
#include <vector>

#include "engine/base/Geometry.h"
#include "game/field/BandRule.h"
#include "game/field/VertexPoint.h"

// Spacing of the grid, and how far its first dot sits in from a rectangle's top-left corner.
constexpr float kDotSpacing = 50.0f;
constexpr float kDotInset = 25.0f;

// Whole grid cells along an extent: the float is truncated, then divided by the spacing.
int dotCellsAlong(float extent);

// The dot positions for the board whose corners, sorted by height (highest first), are
// `sorted`. A four-corner board gets one grid from its top-left corner; any other board gets
// one grid per band between two levels, the band's sides set by the band rule. The running
// sides start from `stripLeft`/`stripRight` as the last strip walk left them and keep the
// last band's sides afterwards. Boards with fewer than four corners get no dots.
std::vector<eng::Vec2> layDotGrid(const VertexList& sorted, const BandExtremes& ext, float& stripLeft,
                                  float& stripRight);
