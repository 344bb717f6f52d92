#pragma once
// What a slicer cuts and on which side of the cut the deciding ball lies.

// The slicer family: corner cuts or straight cuts.
enum CUTTYPE {
    CUT_ACROSS = 0,   // kinds 0 to 3
    CUT_STRAIGHT = 1, // kinds 4 and 5
};

// The cut kind a slicer carries. A corner kind names the corner its two arms run towards.
enum CutKind {
    KIND_LOWER_LEFT = 0,  // arms left and down
    KIND_LOWER_RIGHT = 1, // arms down and right
    KIND_UPPER_RIGHT = 2, // arms right and up
    KIND_UPPER_LEFT = 3,  // arms up and left
    KIND_HORIZONTAL = 4,  // a horizontal line through the drop point
    KIND_VERTICAL = 5,    // a vertical line through the drop point
};

constexpr bool isCornerKind(int kind) { return kind >= KIND_LOWER_LEFT && kind <= KIND_UPPER_LEFT; }
constexpr bool isStraightKind(int kind) { return kind == KIND_HORIZONTAL || kind == KIND_VERTICAL; }

// Where ball 0 lies relative to a pending cut; the piece that holds it stays.
enum CutSide {
    SIDE_OUTSIDE = 0, // outside the corner's quadrant (above a horizontal line, left of a vertical one)
    SIDE_ON_LINE = 1, // on an arm's line: undecided, the cut is not recomputed
    SIDE_INSIDE = 2,  // strictly inside the corner's quadrant (below the line, right of it)
};
