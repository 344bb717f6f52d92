#pragma once
// The sides of one band of the board between two levels, read from the band's four corners
// and the outline's extreme points. The dot grid lays its dots inside these sides and the end
// screen paints each level's slice band by band with them.
#include "engine/base/Geometry.h"

struct BandCorners {
    eng::Vec2 P, Q; // the upper level's two corners, P.x <= Q.x
    eng::Vec2 U, V; // the lower level's two corners, U.x <= V.x
};

// The outline's extreme points that the rule reads (only right.y, top.x and left.y matter).
struct BandExtremes {
    eng::Vec2 right, top, left;
};

// Sets `left` and `right` for band k (0 is the topmost). The rules are tried in a fixed
// order and compare floats exactly; the first whose condition holds decides. When none
// holds the band keeps the sides it was given (those of the band before it) and the answer
// is false.
bool applyBandRule(int k, const BandCorners& band, const BandExtremes& ext, float& left, float& right);
