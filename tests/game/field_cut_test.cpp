// Cutting the board: every kind on both sides of a square, the L-shaped boards, and what a
// cut leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "game/field/BoardOutline.h"
#include "game/field/CutSideJudge.h"
#include "tests/support/BoardShapes.h"

using eng::Vec2;
using testing_support::kLowerLeftL;
using testing_support::kSquare;

namespace {

// Boards are written as plain points and turned into the VertexList that BoardOutline works on.
// pointsOf goes the other way and leaves out the marks, so results are compared by position and
// order.
VertexList outlineOf(const std::vector<Vec2>& points) {
    VertexList list;
    for (const Vec2& p : points) list.emplace_back(p);
    return list;
}

std::vector<Vec2> pointsOf(const VertexList& list) {
    std::vector<Vec2> points;
    for (const VertexPoint& v : list) points.push_back(v._point);
    return points;
}


// The side says where the ball is relative to the piece the kind names. SIDE_OUTSIDE removes that
// piece and SIDE_INSIDE keeps nothing else. For a horizontal cut the piece is the lower part, for
// a vertical one the right part. The points a and b are the expected ends of the cut on the
// outline.
struct CutCase {
    const char* name;
    std::vector<Vec2> board;
    Vec2 drop;
    int kind;
    int side;
    std::vector<Vec2> expected;
    Vec2 a, b;
};

// GoogleTest calls this to print a parameter, so a failure shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutTable : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTable, GivesTheNewOutlineAndTheCutPoints) {
    const CutCase& c = GetParam();
    BoardOutline board;
    // addWorldPoint reads the board and the side from the object, so both are set before the call.
    // The result goes to _newOutline and the two cut points.
    board._outline = outlineOf(c.board);
    board._cutSide = c.side;
    board.addWorldPoint(c.drop, c.kind);

    // The lists are compared element by element, so the starting corner and the direction count
    // too: the same shape listed from another corner would fail.
    EXPECT_EQ(pointsOf(board._newOutline), c.expected);
    EXPECT_EQ(board._cutPointA, c.a);
    EXPECT_EQ(board._cutPointB, c.b);
    // The cut marks corners while it works, and no mark may be left on the corners it hands over.
    for (const VertexPoint& v : board._newOutline) EXPECT_FALSE(v._marked);
    EXPECT_EQ(pointsOf(board._outline), c.board) << "a cut never touches the board itself";
}

// The distances from this drop to the four sides are all different (40, 60, 30 and 70), so swapped
// axes or sides give wrong numbers.
const Vec2 P{40, 30};

// In the first case (0, 0) lies below and left of (40, 30), so it goes, and (0, 30), (40, 30),
// (40, 0) take its place, making six corners. With the same piece kept, (0, 0) stays and those
// three points close it into a rectangle of four.
INSTANTIATE_TEST_SUITE_P(
    SquareAndL, CutTable,
    ::testing::Values(
        CutCase{"LowerLeftCornerAway", kSquare, P, KIND_LOWER_LEFT, SIDE_OUTSIDE,
                {{0, 30}, {40, 30}, {40, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 30}, {40, 0}},
        CutCase{"LowerLeftCornerKept", kSquare, P, KIND_LOWER_LEFT, SIDE_INSIDE,
                {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, {0, 30}, {40, 0}},
        CutCase{"LowerRightCornerAway", kSquare, P, KIND_LOWER_RIGHT, SIDE_OUTSIDE,
                {{0, 0}, {40, 0}, {40, 30}, {100, 30}, {100, 100}, {0, 100}}, {40, 0}, {100, 30}},
        CutCase{"LowerRightCornerKept", kSquare, P, KIND_LOWER_RIGHT, SIDE_INSIDE,
                {{100, 0}, {100, 30}, {40, 30}, {40, 0}}, {40, 0}, {100, 30}},
        CutCase{"UpperRightCornerAway", kSquare, P, KIND_UPPER_RIGHT, SIDE_OUTSIDE,
                {{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 100}, {0, 100}}, {100, 30}, {40, 100}},
        CutCase{"UpperRightCornerKept", kSquare, P, KIND_UPPER_RIGHT, SIDE_INSIDE,
                {{100, 100}, {40, 100}, {40, 30}, {100, 30}}, {100, 30}, {40, 100}},
        CutCase{"UpperLeftCornerAway", kSquare, P, KIND_UPPER_LEFT, SIDE_OUTSIDE,
                {{0, 0}, {100, 0}, {100, 100}, {40, 100}, {40, 30}, {0, 30}}, {40, 100}, {0, 30}},
        CutCase{"UpperLeftCornerKept", kSquare, P, KIND_UPPER_LEFT, SIDE_INSIDE,
                {{0, 30}, {40, 30}, {40, 100}, {0, 100}}, {40, 100}, {0, 30}},
        CutCase{"HorizontalLowerPartAway", kSquare, P, KIND_HORIZONTAL, SIDE_OUTSIDE,
                {{0, 30}, {100, 30}, {100, 100}, {0, 100}}, {0, 30}, {100, 30}},
        CutCase{"HorizontalLowerPartKept", kSquare, P, KIND_HORIZONTAL, SIDE_INSIDE,
                {{0, 0}, {100, 0}, {100, 30}, {0, 30}}, {0, 30}, {100, 30}},
        CutCase{"VerticalRightPartAway", kSquare, P, KIND_VERTICAL, SIDE_OUTSIDE,
                {{0, 0}, {40, 0}, {40, 100}, {0, 100}}, {40, 0}, {40, 100}},
        CutCase{"VerticalRightPartKept", kSquare, P, KIND_VERTICAL, SIDE_INSIDE,
                {{100, 0}, {100, 100}, {40, 100}, {40, 0}}, {40, 0}, {40, 100}},
        // The marked run (0, 100), (0, 30), (40, 30) wraps over the end of the list.
        CutCase{"LUpperLeftAwayWrappingRun", kLowerLeftL, {70, 20}, KIND_UPPER_LEFT, SIDE_OUTSIDE,
                {{40, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 20}, {40, 20}}, {70, 100}, {40, 20}},
        CutCase{"LLowerRightKeptAcrossTheStep", kLowerLeftL, {20, 60}, KIND_LOWER_RIGHT, SIDE_INSIDE,
                {{40, 30}, {40, 0}, {100, 0}, {100, 60}, {20, 60}, {20, 30}}, {20, 30}, {100, 60}},
        CutCase{"LHorizontalBelowTheStep", kLowerLeftL, {70, 20}, KIND_HORIZONTAL, SIDE_OUTSIDE,
                {{0, 30}, {40, 30}, {40, 20}, {100, 20}, {100, 100}, {0, 100}}, {40, 20}, {100, 20}},
        // A corner on the cut line goes with the removed piece (closed test) and is not kept
        // with the kept one either (open test).
        CutCase{"CornerOnTheLineGoesWithTheRemovedPiece", kLowerLeftL, {70, 30}, KIND_HORIZONTAL,
                SIDE_OUTSIDE, {{0, 30}, {100, 30}, {100, 100}, {0, 100}}, {0, 30}, {100, 30}},
        CutCase{"CornerOnTheLineIsNotKept", kLowerLeftL, {70, 30}, KIND_HORIZONTAL, SIDE_INSIDE,
                {{40, 0}, {100, 0}, {100, 30}, {40, 30}}, {40, 30}, {100, 30}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(Cut, OnTheLineChangesNothingThePreviousCutLeft) {
    BoardOutline board;
    board._outline = outlineOf(kSquare);
    board._cutSide = SIDE_OUTSIDE;
    board.addWorldPoint({40, 30}, KIND_LOWER_LEFT);
    // The result of a real cut is saved first, so that the second call has something it could
    // overwrite.
    const VertexList before = board._newOutline;
    const Vec2 a = board._cutPointA, b = board._cutPointB;

    board._cutSide = SIDE_ON_LINE;
    // Both the drop and the kind differ from the first cut, so if this call did any cutting the
    // outline and the cut points would change.
    board.addWorldPoint({60, 70}, KIND_UPPER_RIGHT);
    EXPECT_EQ(board._newOutline, before);
    EXPECT_EQ(board._cutPointA, a);
    EXPECT_EQ(board._cutPointB, b);
}

TEST(Cut, ADropOffTheBoardCopiesTheBoardAndKeepsTheCutPoints) {
    BoardOutline board;
    board._outline = outlineOf(kSquare);
    // These values are not on the square's sides where a cut would end, so finding them afterwards
    // shows that the points were not written.
    board._cutPointA = {1, 2};
    board._cutPointB = {3, 4};
    board._cutSide = SIDE_INSIDE;
    // Nothing lies strictly below-left of a point below the board.
    board.addWorldPoint({50, -10}, KIND_LOWER_LEFT);
    EXPECT_EQ(pointsOf(board._newOutline), kSquare);
    EXPECT_EQ(board._cutPointA, Vec2(1, 2));
    EXPECT_EQ(board._cutPointB, Vec2(3, 4));
}

TEST(Cut, AnUnknownKindOrSideCutsNothing) {
    BoardOutline board;
    board._outline = outlineOf(kSquare);
    board._cutSide = SIDE_OUTSIDE;
    // Kind 6 is none of the six kinds. Unlike a ball on the line, which leaves the old result
    // alone, this writes an uncut copy of the board to the result.
    board.addWorldPoint({40, 30}, 6);
    EXPECT_EQ(pointsOf(board._newOutline), kSquare);
    board._cutSide = 7;
    board.addWorldPoint({40, 30}, KIND_LOWER_LEFT);
    EXPECT_EQ(pointsOf(board._newOutline), kSquare);
}

TEST(Cut, AnEmptyBoardGivesAnEmptyResult) {
    BoardOutline board;
    // The outline is left empty while side and kind are valid, so the cut has to cope with having
    // no corner to start from.
    board._cutSide = SIDE_OUTSIDE;
    board.addWorldPoint({40, 30}, KIND_HORIZONTAL);
    EXPECT_TRUE(board._newOutline.empty());
}

// A staircase of 600 corners: no limit on the size of a board.
TEST(Cut, ABoardOfSixHundredCornersIsCutLikeAnyOther) {
    const int steps = 299; // 2 + 2 · 299 corners
    std::vector<Vec2> stairs = {{0, 0}};
    // Each step goes 10 up and 10 to the left: step 0 adds (3000, 0) and (3000, 10), step 298 adds
    // (20, 2980) and (20, 2990).
    for (int i = 0; i < steps; ++i) {
        float x = 3000.0f - 10.0f * static_cast<float>(i);
        stairs.push_back({x, 10.0f * static_cast<float>(i)});
        stairs.push_back({x, 10.0f * static_cast<float>(i + 1)});
    }
    stairs.push_back({0, 10.0f * steps});
    ASSERT_EQ(stairs.size(), 600u);

    BoardOutline board;
    board._outline = outlineOf(stairs);
    board._cutSide = SIDE_OUTSIDE;
    // A line at 1005 takes away the bottom level and the 100 steps beside it (corners
    // 0 to 201, whose y is at most 1000), and puts two corners on the line instead.
    board.addWorldPoint({5, 1005}, KIND_HORIZONTAL);
    // Corner 0 and the two corners of each of steps 0 to 99 make 201, and the foot of step 100 at
    // (2000, 1000) is the 202nd. The line crosses that step's riser, which ends at (2000, 1010),
    // so the new outline starts (0, 1005), (2000, 1005), (2000, 1010) and has 400 corners.
    ASSERT_EQ(board._newOutline.size(), 600u - 202u + 2u);
    EXPECT_EQ(board._newOutline.front()._point, Vec2(0, 1005));
    EXPECT_EQ(board._newOutline[1]._point, Vec2(2000, 1005));
    EXPECT_EQ(board._newOutline[2]._point, Vec2(2000, 1010));
    EXPECT_EQ(board._newOutline.back()._point, Vec2(0, 2990));
}

// One ball position judged against a fixed drop. The side uses the same meaning as in the cut
// table, so inside is the piece the kind names.
struct SideCase {
    int kind;
    Vec2 ball;
    int side;
};

class SideTable : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideTable, JudgesTheBallAgainstADropAt40_30) {
    const SideCase& c = GetParam();
    // The last argument is the side held so far. It is returned unchanged for an unknown kind, and
    // passing -1 makes that result differ from the sides a known kind gives.
    EXPECT_EQ(cutSideOf(c.kind, c.ball, {40, 30}, -1), c.side)
        << "kind " << c.kind << ", ball (" << c.ball.x << ", " << c.ball.y << ")";
}

// With the drop at (40, 30), a lower left ball is inside when x is below 40 and y below 30, so
// (10, 10) is inside and (60, 10) outside, while (40, 10) sits on the downward arm. Straight kinds
// look at one coordinate: for a horizontal cut y = 31 is already outside, and for a vertical one x
// = 41 is inside.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, SideTable,
    ::testing::Values(SideCase{KIND_LOWER_LEFT, {10, 10}, SIDE_INSIDE}, SideCase{KIND_LOWER_LEFT, {10, 50}, SIDE_OUTSIDE},
                      SideCase{KIND_LOWER_LEFT, {60, 10}, SIDE_OUTSIDE}, SideCase{KIND_LOWER_LEFT, {40, 10}, SIDE_ON_LINE},
                      SideCase{KIND_LOWER_LEFT, {10, 30}, SIDE_ON_LINE},
                      // On an arm's line but beyond the drop point: beyond the other arm.
                      SideCase{KIND_LOWER_LEFT, {40, 50}, SIDE_OUTSIDE},
                      SideCase{KIND_LOWER_RIGHT, {60, 10}, SIDE_INSIDE}, SideCase{KIND_LOWER_RIGHT, {60, 30}, SIDE_ON_LINE},
                      SideCase{KIND_LOWER_RIGHT, {10, 10}, SIDE_OUTSIDE},
                      SideCase{KIND_UPPER_RIGHT, {60, 50}, SIDE_INSIDE}, SideCase{KIND_UPPER_RIGHT, {40, 50}, SIDE_ON_LINE},
                      SideCase{KIND_UPPER_RIGHT, {60, 10}, SIDE_OUTSIDE},
                      SideCase{KIND_UPPER_LEFT, {10, 50}, SIDE_INSIDE}, SideCase{KIND_UPPER_LEFT, {40, 40}, SIDE_ON_LINE},
                      SideCase{KIND_UPPER_LEFT, {60, 50}, SIDE_OUTSIDE},
                      SideCase{KIND_HORIZONTAL, {90, 10}, SIDE_INSIDE}, SideCase{KIND_HORIZONTAL, {0, 30}, SIDE_ON_LINE},
                      SideCase{KIND_HORIZONTAL, {0, 31}, SIDE_OUTSIDE},
                      SideCase{KIND_VERTICAL, {41, 0}, SIDE_INSIDE}, SideCase{KIND_VERTICAL, {40, 99}, SIDE_ON_LINE},
                      SideCase{KIND_VERTICAL, {39, 0}, SIDE_OUTSIDE},
                      // A kind no slicer carries leaves the side as it was.
                      SideCase{7, {10, 10}, -1}));

} // namespace
