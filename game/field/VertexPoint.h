#pragma once
// One corner of the board outline. The outline is a counter-clockwise list of these whose
// consecutive corners share x or y, closed from the last back to the first.
#include <vector>

#include "engine/base/Geometry.h"

struct VertexPoint {
    // Scratch flag of a cut: which corners lie on the cut-away (or kept) side. A finished
    // outline has every mark false; new corners start unmarked.
    bool _marked = false;
    eng::Vec2 _point;

    VertexPoint() = default;
    VertexPoint(const eng::Vec2& p, bool marked = false) : _marked(marked), _point(p) {}
    bool operator==(const VertexPoint& o) const { return _marked == o._marked && _point == o._point; }
};

using VertexList = std::vector<VertexPoint>;
