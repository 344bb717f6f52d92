#pragma once
// The board as a stack of horizontal strips. With the corners sorted by height (highest
// first) every level holds two corners, and going down one level moves exactly one side of
// the strip: the side that sits on one of the level's two x values jumps to the other. The
// area, the fill and the dot grid all walk the board this way.
#include <cstddef>

#include "game/field/VertexPoint.h"

struct BoardStrip {
    float left, right; // x of the strip's sides
    float top, bottom; // y of its upper and lower edge
};

// Moves the side of the strip [left, right] that sits on u or v (u <= v, a level's two x
// values) to the other one. The first rule that applies wins; a level that touches neither
// side leaves the strip as it is.
void moveStripSide(float& left, float& right, float u, float v);

// Walks the strips of `sorted` (corners sorted by y, greatest first, as vecMaxToMin gives
// them) from the top down and hands each to `visit`. `left` and `right` are the running
// sides; they keep the last strip's sides afterwards, which the dot grid relies on. Fewer
// than four corners make no strip.
template <class Visit>
void walkStrips(const VertexList& sorted, float& left, float& right, Visit&& visit) {
    const std::size_t n = sorted.size();
    if (n < 4) return;
    const eng::Vec2& a = sorted[0]._point;
    const eng::Vec2& b = sorted[1]._point;
    left = a.x < b.x ? a.x : b.x;
    right = a.x < b.x ? b.x : a.x;
    visit(BoardStrip{left, right, a.y, sorted[2]._point.y});
    for (std::size_t q = 1; q < n / 2 - 1; ++q) {
        float u = sorted[2 * q]._point.x;
        float v = sorted[2 * q + 1]._point.x;
        if (u > v) { float t = u; u = v; v = t; }
        moveStripSide(left, right, u, v);
        visit(BoardStrip{left, right, sorted[2 * q]._point.y, sorted[2 * q + 3]._point.y});
    }
}
