#pragma once
// Boards built straight from their corners for the field's own tests, and the L-shaped board
// several of them cut: the corners listed counter-clockwise, the step at the lower left.
#include <vector>

#include "engine/base/Geometry.h"
#include "game/field/BoardOutline.h"

namespace testing_support {

// A board with these corners, its edge centres worked out.
inline BoardOutline boardOf(const std::vector<eng::Vec2>& points) {
    BoardOutline board;
    for (const eng::Vec2& p : points) board._outline.emplace_back(p);
    board.settingEdgeCenter();
    return board;
}

inline const std::vector<eng::Vec2> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// The square without its lower-left 40 × 30 corner.
inline const std::vector<eng::Vec2> kLowerLeftL = {{0, 30}, {40, 30}, {40, 0}, {100, 0}, {100, 100}, {0, 100}};

} // namespace testing_support
