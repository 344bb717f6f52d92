#pragma once
// Triangles that cover a simple polygon (convex or not, either winding) exactly once.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// Indices into points, three per triangle. Repeated and collinear points are allowed; a
// polygon that is not simple still gets triangles (never a hang), though they may overlap.
std::vector<uint16_t> triangulatePolygon(const Vec2* points, int count);

} // namespace eng
