#pragma once
// One corner of the board outline. The outline is a counter-clockwise list of these whose
// consecutive corners share x or y, closed from the last back to the first.
#include <algorithm>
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

// The smallest upright rectangle holding every corner (an empty list gives an empty rectangle).
inline eng::Rect boundsOf(const VertexList& outline) {
    if (outline.empty()) return eng::Rect();
    float minX = outline[0]._point.x, maxX = minX, minY = outline[0]._point.y, maxY = minY;
    for (const VertexPoint& v : outline) {
        minX = std::min(minX, v._point.x);
        maxX = std::max(maxX, v._point.x);
        minY = std::min(minY, v._point.y);
        maxY = std::max(maxY, v._point.y);
    }
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}
