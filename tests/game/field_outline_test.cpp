// The board outline: the level-1 square, its extreme points, the sort by height, the
// point-in-board test and how a drop point is settled off the corners' rows and columns.
#include <gtest/gtest.h>

#include <vector>

#include "game/field/BoardOutline.h"
#include "tests/support/BoardShapes.h"

using eng::Vec2;

namespace {

using testing_support::boardOf;
using testing_support::kLowerLeftL;
using testing_support::kSquare;

TEST(BoardSetUp, LevelOneIsACentredSquareListedCounterClockwise) {
    BoardOutline board;
    board._newOutline.emplace_back(Vec2(1, 1));
    board.setUpBoardOutline({750, 1334}, {0, 0.5f}, 0.39f);
    board.recordBoardStart();

    const double r = 0.39f;
    const float left = static_cast<float>(750 * (0.5 - r)), right = static_cast<float>(750 * (0.5 + r));
    const float bottom = static_cast<float>(667 - 750 * r) + 0.5f, top = static_cast<float>(667 + 750 * r) + 0.5f;
    const std::array<Vec2, 4> corners = {Vec2(left, bottom), Vec2(right, bottom), Vec2(right, top), Vec2(left, top)};
    EXPECT_EQ(board._boardCorners, corners);
    EXPECT_EQ(board._levelRect, corners);
    ASSERT_EQ(board._outline.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board._outline[i], VertexPoint(corners[i]));
    EXPECT_TRUE(board._newOutline.empty());

    // The extreme points are the midpoints of the four sides.
    const float midX = (left + right) * 0.5f, midY = (bottom + top) * 0.5f;
    EXPECT_EQ(board._bottomPoint, Vec2(midX, bottom));
    EXPECT_EQ(board._rightPoint, Vec2(right, midY));
    EXPECT_EQ(board._topPoint, Vec2(midX, top));
    EXPECT_EQ(board._leftPoint, Vec2(left, midY));

    // Side 2·r·W, so the area is (2rW)².
    const float side = static_cast<float>(2 * r * 750);
    EXPECT_NEAR(board._levelStartArea, side * side, side * side * 1e-6);
    ASSERT_EQ(board._outlineList.size(), 1u);
    EXPECT_EQ(board._outlineList[0], std::vector<Vec2>(corners.begin(), corners.end()));
    ASSERT_EQ(board._extremesList.size(), 1u);
    EXPECT_EQ(board._extremesList[0],
              (std::vector<Vec2>{board._bottomPoint, board._rightPoint, board._topPoint, board._leftPoint}));
}

TEST(EdgeCenter, SeveralCornersOnAnExtremeLineAreHalvedInListOrder) {
    // Three corners on the lowest line (the board need not make sense for the rule).
    BoardOutline board = boardOf({{10, 0}, {30, 0}, {90, 0}, {90, 50}, {10, 50}});
    EXPECT_FLOAT_EQ(board._bottomPoint.x, ((10 + 30) * 0.5f + 90) * 0.5f);
    EXPECT_FLOAT_EQ(board._bottomPoint.y, 0);
    EXPECT_FLOAT_EQ(board._minX, 10);
    EXPECT_FLOAT_EQ(board._maxX, 90);
    EXPECT_FLOAT_EQ(board._minY, 0);
    EXPECT_FLOAT_EQ(board._maxY, 50);
}

TEST(EdgeCenter, TheLShapesExtremesAreTheMidpointsOfItsOuterEdges) {
    BoardOutline board = boardOf(kLowerLeftL);
    EXPECT_EQ(board._bottomPoint, Vec2(70, 0));
    EXPECT_EQ(board._rightPoint, Vec2(100, 50));
    EXPECT_EQ(board._topPoint, Vec2(50, 100));
    EXPECT_EQ(board._leftPoint, Vec2(0, 65));
}

TEST(SortByHeight, HighestFirstAndEqualHeightsKeepTheirOrder) {
    VertexList in = {VertexPoint({1, 5}), VertexPoint({2, 9}), VertexPoint({3, 5}, true), VertexPoint({4, 9}),
                     VertexPoint({5, 0}), VertexPoint({6, 5})};
    VertexList out = BoardOutline::vecMaxToMin(in);
    VertexList expected = {VertexPoint({2, 9}), VertexPoint({4, 9}), VertexPoint({1, 5}),
                           VertexPoint({3, 5}, true), VertexPoint({6, 5}), VertexPoint({5, 0})};
    EXPECT_EQ(out, expected);
}

TEST(PairOrder, ExchangePointSortsByXAscendingAndExchangeMaxToMinDescending) {
    Vec2 a(5, 1), b(2, 7);
    BoardOutline::exchangePoint(a, b);
    EXPECT_EQ(a, Vec2(2, 7));
    EXPECT_EQ(b, Vec2(5, 1));
    BoardOutline::exchangeMaxToMin(a, b);
    EXPECT_EQ(a, Vec2(5, 1));
    EXPECT_EQ(b, Vec2(2, 7));
}

struct ContainCase {
    const char* name;
    std::vector<Vec2> board;
    Vec2 point;
    bool inside;
};

void PrintTo(const ContainCase& c, std::ostream* os) { *os << c.name; }

class ContainTable : public ::testing::TestWithParam<ContainCase> {};

TEST_P(ContainTable, AnswersInsideOrOutside) {
    const ContainCase& c = GetParam();
    EXPECT_EQ(boardOf(c.board).rectContainPoint(c.point), c.inside);
}

// The square without its lower-left 60 × 50 corner: the cut's row runs through the middle
// of the right edge, which is where the right extreme point sits.
const std::vector<Vec2> kNotchOnTheRightMidline = {{0, 50}, {60, 50}, {60, 0}, {100, 0}, {100, 100}, {0, 100}};
// The square without its upper-right 50 × 20 corner; the notch corner (50, 80) stands on
// the bottom extreme's column.
const std::vector<Vec2> kNotchOnTheBottomMidcolumn = {{0, 0}, {100, 0}, {100, 80}, {50, 80}, {50, 100}, {0, 100}};
// A plus-like board with notches in all four corners; its notch corners lie inside the
// core box of the extreme points.
const std::vector<Vec2> kCross = {{30, 0},   {70, 0},   {70, 40},  {100, 40}, {100, 60}, {80, 60},
                                  {80, 100}, {20, 100}, {20, 70},  {0, 70},   {0, 30},   {30, 30}};

INSTANTIATE_TEST_SUITE_P(
    Boards, ContainTable,
    ::testing::Values(
        ContainCase{"SquareCentre", kSquare, {50, 50}, true},
        ContainCase{"SquareNearACorner", kSquare, {0.01f, 99.99f}, true},
        ContainCase{"SquareLeftEdge", kSquare, {0, 50}, false},
        ContainCase{"SquareTopEdge", kSquare, {50, 100}, false},
        ContainCase{"SquareCorner", kSquare, {100, 0}, false},
        ContainCase{"SquareBeyond", kSquare, {150, 50}, false},
        ContainCase{"LRemovedCorner", kLowerLeftL, {20, 15}, false},
        ContainCase{"LOnTheNotchRow", kLowerLeftL, {20, 30}, false},
        ContainCase{"LUpperArm", kLowerLeftL, {20, 50}, true},
        ContainCase{"LRightArm", kLowerLeftL, {80, 10}, true},
        ContainCase{"LBesideTheNotch", kLowerLeftL, {45, 10}, true},
        ContainCase{"MidlineNotchRemovedCorner", kNotchOnTheRightMidline, {30, 20}, false},
        // A whole quarter of this sound board used to answer outside.
        ContainCase{"MidlineNotchUpperRightQuarter", kNotchOnTheRightMidline, {80, 70}, true},
        ContainCase{"MidlineNotchUpperLeft", kNotchOnTheRightMidline, {30, 70}, true},
        ContainCase{"MidlineNotchLowerRight", kNotchOnTheRightMidline, {80, 20}, true},
        ContainCase{"MidcolumnNotchRemovedCorner", kNotchOnTheBottomMidcolumn, {80, 90}, false},
        ContainCase{"MidcolumnNotchBelowIt", kNotchOnTheBottomMidcolumn, {80, 60}, true},
        ContainCase{"MidcolumnNotchLeftOfIt", kNotchOnTheBottomMidcolumn, {30, 90}, true},
        ContainCase{"CrossCentre", kCross, {50, 50}, true},
        ContainCase{"CrossLowerLeftNotch", kCross, {10, 10}, false},
        ContainCase{"CrossUpperRightNotch", kCross, {90, 90}, false},
        ContainCase{"CrossOnANotchCornersColumn", kCross, {30, 20}, false},
        ContainCase{"CrossLowerArm", kCross, {50, 10}, true},
        ContainCase{"CrossRightArm", kCross, {90, 50}, true}),
    [](const ::testing::TestParamInfo<ContainCase>& info) { return std::string(info.param.name); });

TEST(Contain, AnEmptyBoardHoldsEveryPoint) {
    BoardOutline board;
    board.settingEdgeCenter();
    EXPECT_TRUE(board.rectContainPoint({0, 0}));
    EXPECT_TRUE(board.rectContainPoint({-5000, 12345}));
}

TEST(SettleDrop, APointOffEveryCornersRowAndColumnStaysPut) {
    BoardOutline board = boardOf(kLowerLeftL);
    EXPECT_EQ(board.settleDropPoint({55, 65}), Vec2(55, 65));
}

TEST(SettleDrop, MovesOffACornersColumnAndRowByAHundredthOfAPoint) {
    BoardOutline board = boardOf(kLowerLeftL);
    Vec2 settled = board.settleDropPoint({40, 30});
    EXPECT_EQ(settled, Vec2(40 + 0.01f, 30 + 0.01f));
    EXPECT_TRUE(board.rectContainPoint(settled));
}

TEST(SettleDrop, KeepsMovingWhileItLandsOnAnotherCornersColumn) {
    // An earlier settled cut left corners at x = 40.01; the next drop on x = 40 passes both.
    const float once = 40 + 0.01f, twice = once + 0.01f;
    BoardOutline board = boardOf({{0, 0}, {40, 0}, {40, 10}, {once, 10}, {once, 20}, {100, 20}, {100, 100}, {0, 100}});
    Vec2 settled = board.settleDropPoint({40, 55});
    EXPECT_EQ(settled, Vec2(twice, 55));
}

TEST(SettleDrop, ADropOnTheRightEdgeEndsOffTheBoard) {
    BoardOutline board = boardOf(kSquare);
    Vec2 settled = board.settleDropPoint({100, 50});
    EXPECT_GT(settled.x, 100);
    EXPECT_FALSE(board.rectContainPoint(settled)); // it goes home like any drop outside
    // On the left edge it ends just inside.
    EXPECT_TRUE(board.rectContainPoint(board.settleDropPoint({0, 50})));
}

TEST(SettleDrop, FarFromTheOriginItStillMoves) {
    // At 2^24 a hundredth of a point is below a float's step; the next float is taken.
    const float far = 16777216.0f;
    BoardOutline board = boardOf({{0, 0}, {far, 0}, {far, far}, {0, far}});
    Vec2 settled = board.settleDropPoint({far, 10});
    EXPECT_GT(settled.x, far);
}

TEST(LevelChange, TheOutlineIsCarriedThroughTheZoomAndRecorded) {
    BoardOutline board = boardOf(kLowerLeftL);
    board.layerToWorldPoint(nullptr); // no zoom layer: nothing moves
    EXPECT_EQ(board._outline[1]._point, Vec2(40, 30));

    board.layerToWorldPoint([](const Vec2& p) { return Vec2(p.x * 2 + 5, p.y * 2 - 5); });
    EXPECT_EQ(board._outline[1]._point, Vec2(85, 55));
    EXPECT_EQ(board._outline[5]._point, Vec2(5, 195));

    board.restartInit();
    EXPECT_EQ(board._levelRect[0], Vec2(5, -5));   // (left.x, bottom.y)
    EXPECT_EQ(board._levelRect[2], Vec2(205, 195)); // (right.x, top.y)
    EXPECT_FLOAT_EQ(board._levelStartArea, 8800 * 4);

    board.saveMoreLayersPoint();
    board.saveMoreLayersPoint();
    ASSERT_EQ(board._outlineList.size(), 2u);
    ASSERT_EQ(board._extremesList.size(), 2u);
    EXPECT_EQ(board._outlineList[1].size(), 6u);
    EXPECT_EQ(board._outlineList[1][1], Vec2(85, 55));
    EXPECT_EQ(board._extremesList[1], (std::vector<Vec2>{board._bottomPoint, board._rightPoint,
                                                         board._topPoint, board._leftPoint}));
}

} // namespace
