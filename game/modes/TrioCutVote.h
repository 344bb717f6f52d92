#pragma once
// The side of a cut when three balls share the board: the balls vote, and the piece most of
// them are on stays. A tie (one against one) keeps the piece below a horizontal line, right of
// a vertical line, or outside a corner.
#include <vector>

#include "engine/base/Geometry.h"

// The side for a cut of `kind` dropped at `drop` with the balls at `balls`:
// - a corner (kinds 0 to 3): SIDE_INSIDE when more balls lie strictly inside the corner than
//   not, else SIDE_ON_LINE when every ball sits exactly on the drop point, else SIDE_OUTSIDE;
// - a horizontal line: SIDE_OUTSIDE when more balls are above it than not, else SIDE_ON_LINE
//   when every ball sits on the drop point, else SIDE_INSIDE;
// - a vertical line: the same with the balls left of it.
// No balls at all: SIDE_INSIDE for a corner, SIDE_OUTSIDE for a line. A kind the slicer can
// never carry leaves the side as it was (`previous`).
int trioCutSideOf(int kind, const std::vector<eng::Vec2>& balls, const eng::Vec2& drop, int previous);
