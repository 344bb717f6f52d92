#include "game/modes/TrioCutVote.h"

#include <algorithm>

#include "game/field/CutKinds.h"
#include "game/field/CutSideJudge.h"

namespace {

// The one ball the vote is about counts for the piece it names: strictly inside a corner,
// above a horizontal line, left of a vertical one.
bool counts(int kind, const eng::Vec2& ball, const eng::Vec2& drop) {
    if (isCornerKind(kind)) return cutSideOf(kind, ball, drop, SIDE_ON_LINE) == SIDE_INSIDE;
    if (kind == KIND_HORIZONTAL) return ball.y > drop.y;
    return ball.x < drop.x;
}

} // namespace

int trioCutSideOf(int kind, const std::vector<eng::Vec2>& balls, const eng::Vec2& drop, int previous) {
    if (!isCornerKind(kind) && !isStraightKind(kind)) return previous;
    // With no ball left the vote is fixed, never "undecided".
    if (balls.empty()) return isCornerKind(kind) ? SIDE_INSIDE : SIDE_OUTSIDE;

    const auto n = static_cast<long>(balls.size());
    const long m = std::count_if(balls.begin(), balls.end(), [&](const eng::Vec2& b) { return counts(kind, b, drop); });
    const bool allAtDrop = std::all_of(balls.begin(), balls.end(), [&](const eng::Vec2& b) { return b == drop; });
    const int majority = isCornerKind(kind) ? SIDE_INSIDE : SIDE_OUTSIDE;
    const int minority = isCornerKind(kind) ? SIDE_OUTSIDE : SIDE_INSIDE;
    if (m > n - m) return majority;
    if (allAtDrop) return SIDE_ON_LINE;
    return minority;
}
