// The board's area strip by strip, the level colours, and the bands the dot grid is laid in.
#include <gtest/gtest.h>

#include <vector>

#include "game/field/BandRule.h"
#include "game/field/BoardOutline.h"
#include "game/field/DotGrid.h"
#include "game/field/LevelPalette.h"
#include "game/field/StripWalk.h"
#include "tests/support/BoardShapes.h"

using eng::Vec2;

namespace {

using testing_support::boardOf;
using testing_support::kLowerLeftL;

TEST(Area, TheLShapeAndTheLShapeCutBelowItsStep) {
    BoardOutline board = boardOf(kLowerLeftL);
    EXPECT_FLOAT_EQ(board.getArea(), 8800);
    // The walk leaves the lowest strip's sides behind.
    EXPECT_FLOAT_EQ(board._stripLeft, 40);
    EXPECT_FLOAT_EQ(board._stripRight, 100);

    board._cutSide = SIDE_OUTSIDE;
    board.addWorldPoint({70, 20}, KIND_HORIZONTAL);
    board._outline = board._newOutline;
    EXPECT_FLOAT_EQ(board.getArea(), 7600);
}

TEST(Area, AStaircaseSumsEveryStrip) {
    // Four steps of 10 × 10 below a 40-wide top: 40·10 + 30·10 + 20·10 + 10·10.
    BoardOutline board = boardOf({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}, {40, 30},
                                  {40, 40}, {0, 40}});
    EXPECT_FLOAT_EQ(board.getArea(), 1000);
}

TEST(Area, NoBoardHasNoArea) {
    BoardOutline board;
    EXPECT_EQ(board.getArea(), 0);
    board._outline = {VertexPoint({0, 0}), VertexPoint({10, 0}), VertexPoint({10, 10})};
    EXPECT_EQ(board.getArea(), 0);
}

TEST(Strips, TheLShapeIsTwoRectangles) {
    VertexList sorted = BoardOutline::vecMaxToMin(boardOf(kLowerLeftL)._outline);
    std::vector<BoardStrip> strips;
    float left = 3000, right = 0;
    walkStrips(sorted, left, right, [&strips](const BoardStrip& s) { strips.push_back(s); });
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].left, 0);
    EXPECT_EQ(strips[0].right, 100);
    EXPECT_EQ(strips[0].top, 100);
    EXPECT_EQ(strips[0].bottom, 30);
    EXPECT_EQ(strips[1].left, 40);
    EXPECT_EQ(strips[1].right, 100);
    EXPECT_EQ(strips[1].top, 30);
    EXPECT_EQ(strips[1].bottom, 0);
}

TEST(Palette, LevelsWrapRoundEightColours) {
    EXPECT_EQ(levelPaletteEntry(0).bytes, eng::Color3B(238, 203, 79));
    EXPECT_EQ(levelPaletteEntry(8).bytes, eng::Color3B(238, 203, 79));
    EXPECT_EQ(levelPaletteEntry(9).bytes, eng::Color3B(14, 228, 254));
    EXPECT_EQ(levelPaletteEntry(9).floats, eng::Color4F(0.055f, 0.894f, 0.996f, 1));
    EXPECT_EQ(levelPaletteEntry(7).floats, eng::Color4F(0.31f, 0.933f, 0.3294f, 1));
    EXPECT_EQ(levelPaletteEntry(-1).bytes, levelPaletteEntry(7).bytes);
}

TEST(BandRule, TheLShapesTwoBands) {
    BoardOutline board = boardOf(kLowerLeftL);
    float left = 3000, right = 0;
    // Band 0: the upper level (0, 100)-(100, 100) over (0, 30)-(40, 30): the left sides line up.
    EXPECT_TRUE(applyBandRule(0, {{0, 100}, {100, 100}, {0, 30}, {40, 30}}, board.bandExtremes(), left, right));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 100);
    // Band 1: (0, 30)-(40, 30) over (40, 0)-(100, 0): the step moves the left side.
    EXPECT_TRUE(applyBandRule(1, {{0, 30}, {40, 30}, {40, 0}, {100, 0}}, board.bandExtremes(), left, right));
    EXPECT_EQ(left, 40);
    EXPECT_EQ(right, 100);
}

TEST(BandRule, ABandNoRuleFitsKeepsTheSidesBeforeIt) {
    // The lower level lies within the upper one at both ends (no sound board has that band).
    float left = 12, right = 34;
    BandExtremes ext{{100, 50}, {50, 100}, {0, 50}};
    EXPECT_FALSE(applyBandRule(2, {{10, 60}, {90, 60}, {20, 40}, {80, 40}}, ext, left, right));
    EXPECT_EQ(left, 12);
    EXPECT_EQ(right, 34);
}

std::vector<Vec2> dotsOf(const std::vector<Vec2>& points) {
    BoardOutline board = boardOf(points);
    board.getArea(); // the walk the dots start from, as the set-up's area leaves it
    return board.dotGridPositions();
}

TEST(DotGrid, ASquareOf620PointsGetsTwelveByTwelveDots) {
    const float x0 = 65, y0 = 357;
    std::vector<Vec2> dots = dotsOf({{x0, y0}, {x0 + 620, y0}, {x0 + 620, y0 + 620}, {x0, y0 + 620}});
    ASSERT_EQ(dots.size(), 144u);
    // From 25 points in from the top-left corner, row by row, 50 apart.
    EXPECT_EQ(dots.front(), Vec2(x0 + 25, y0 + 620 - 25));
    EXPECT_EQ(dots[1], Vec2(x0 + 75, y0 + 620 - 25));
    EXPECT_EQ(dots[12], Vec2(x0 + 25, y0 + 620 - 75));
    EXPECT_EQ(dots.back(), Vec2(x0 + 575, y0 + 620 - 575));
}

TEST(DotGrid, ABoardNarrowerThanOneCellGetsNoDots) {
    EXPECT_TRUE(dotsOf({{0, 0}, {49, 0}, {49, 600}, {0, 600}}).empty());
    EXPECT_TRUE(dotsOf({}).empty());
}

TEST(DotGrid, AnLShapedBoardIsLaidBandByBand) {
    // The square of 1000 without its lower-left 400 × 300 corner.
    std::vector<Vec2> dots = dotsOf({{0, 300}, {400, 300}, {400, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    // Band 0: 1000 wide, 700 high: 20 × 14 from (25, 350). Band 1: 600 wide, 300 high:
    // 12 × 6 from (425, 50).
    ASSERT_EQ(dots.size(), 20u * 14u + 12u * 6u);
    EXPECT_EQ(dots.front(), Vec2(25, 350));
    EXPECT_EQ(dots[20 * 14 - 1], Vec2(975, 1000));
    EXPECT_EQ(dots[20 * 14], Vec2(425, 50));
    EXPECT_EQ(dots.back(), Vec2(975, 300));
}

TEST(DotGrid, CellsTruncateTheExtentAndRefuseNonsense) {
    EXPECT_EQ(dotCellsAlong(620), 12);
    EXPECT_EQ(dotCellsAlong(-99.9f), 1);
    EXPECT_EQ(dotCellsAlong(49.99f), 0);
    EXPECT_EQ(dotCellsAlong(NAN), 0);
    EXPECT_EQ(dotCellsAlong(INFINITY), 0);
}

} // namespace
