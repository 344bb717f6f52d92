#pragma once
// The pieces of a game, one polygon per level: the outline each level started with, or the
// four extreme points (bottom, right, top, left) of that outline. The end screens redraw them.
#include <vector>

#include "engine/base/Geometry.h"

using PiecePolygon = std::vector<eng::Vec2>;
using PieceList = std::vector<PiecePolygon>;
