/*
 * Lays dots over the board from its height-sorted corners. A four-corner board is one grid hung
 * from its top-left corner; a larger one is walked band by band from the top down, with the
 * running strip sides handed on through the reference parameters. Both paths count whole cells
 * first and then append positions row by row.
 */
#include "game/field/DotGrid.h"

#include <cmath>
#include <utility>

namespace {
// Beyond this a board is nonsense (a corrupt outline); it gets no dots rather than millions.
constexpr float kLargestGridExtent = 100000.0f;

void appendGrid(std::vector<eng::Vec2>& dots, int cols, int rows, eng::Vec2 first, float stepY) {
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            dots.emplace_back(first.x + kDotSpacing * static_cast<float>(i),
                              first.y + stepY * static_cast<float>(j));
}
} // namespace

int dotCellsAlong(float extent) {
    float e = std::fabs(extent);
    if (!(e < kLargestGridExtent)) return 0; // also refuses NaN
    return static_cast<int>(e) / static_cast<int>(kDotSpacing);
}

std::vector<eng::Vec2> layDotGrid(const VertexList& sorted, const BandExtremes& ext, float& stripLeft,
                                  float& stripRight) {
    std::vector<eng::Vec2> dots;
    const std::size_t n = sorted.size();
    if (n < 4) return dots;

    if (n == 4) {
        // The top pair from left to right, the bottom pair from right to left: s[3] is the
        // lower-left corner.
        eng::Vec2 s0 = sorted[0]._point, s1 = sorted[1]._point;
        eng::Vec2 s2 = sorted[2]._point, s3 = sorted[3]._point;
        if (s0.x > s1.x) std::swap(s0, s1);
        if (s2.x < s3.x) std::swap(s2, s3);
        int cols = dotCellsAlong(s1.x - s0.x);
        int rows = dotCellsAlong(s0.y - s3.y);
        // A square from (100, 100) to (300, 300) gets 4 by 4 dots, from (125, 275) down to (275,
        // 125).
        appendGrid(dots, cols, rows, {s0.x + kDotInset, s0.y - kDotInset}, -kDotSpacing);
        return dots;
    }

    // Neighbouring bands share a level: six corners make two bands, from corners 0 to 3 and 2 to
    // 5. The early return for fewer than four corners also keeps this unsigned bound from
    // wrapping.
    for (std::size_t k = 0; k < n / 2 - 1; ++k) {
        BandCorners band{sorted[2 * k]._point, sorted[2 * k + 1]._point, sorted[2 * k + 2]._point,
                         sorted[2 * k + 3]._point};
        if (band.P.x > band.Q.x) std::swap(band.P, band.Q);
        if (band.U.x > band.V.x) std::swap(band.U, band.V);
        applyBandRule(static_cast<int>(k), band, ext, stripLeft, stripRight);
        int cols = dotCellsAlong(stripRight - stripLeft);
        int rows = dotCellsAlong(band.P.y - band.V.y);
        // Rows climb from the lower level here: a band 120 high gets two, 50 and 100 above it.
        appendGrid(dots, cols, rows, {stripLeft + kDotInset, band.V.y + kDotSpacing}, kDotSpacing);
    }
    return dots;
}
