// The balls' vote on the side of a cut: the rule on its own, as a table, and in a game, where
// the vote is taken at the drop and the piece most balls are on stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "game/field/CutKinds.h"
#include "game/modes/TrioCutVote.h"
#include "tests/support/TrioFixture.h"

using eng::Vec2;

namespace {

struct VoteCase {
    const char* what;
    int kind;
    std::vector<Vec2> balls;
    int expected;
};

// Every case drops at (300, 500).
const Vec2 kDrop{300, 500};

class TrioVote : public ::testing::TestWithParam<VoteCase> {};

TEST_P(TrioVote, ThePieceMostBallsAreOnStays) {
    const VoteCase& c = GetParam();
    EXPECT_EQ(trioCutSideOf(c.kind, c.balls, kDrop, SIDE_ON_LINE), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrioVote,
    ::testing::Values(
        VoteCase{"corner: two of three strictly inside", KIND_LOWER_LEFT, {{100, 100}, {200, 400}, {500, 700}}, SIDE_INSIDE},
        VoteCase{"corner: one of three inside", KIND_LOWER_LEFT, {{100, 100}, {400, 400}, {500, 700}}, SIDE_OUTSIDE},
        VoteCase{"corner: on an arm is not inside", KIND_UPPER_RIGHT, {{400, 500}, {300, 600}, {500, 700}}, SIDE_OUTSIDE},
        VoteCase{"corner: lower right, two inside", KIND_LOWER_RIGHT, {{400, 100}, {350, 450}, {100, 100}}, SIDE_INSIDE},
        VoteCase{"corner: upper left, all inside", KIND_UPPER_LEFT, {{100, 600}, {200, 900}, {299, 501}}, SIDE_INSIDE},
        VoteCase{"horizontal: two above", KIND_HORIZONTAL, {{100, 600}, {200, 700}, {500, 100}}, SIDE_OUTSIDE},
        VoteCase{"horizontal: one above, two below", KIND_HORIZONTAL, {{100, 600}, {200, 100}, {500, 100}}, SIDE_INSIDE},
        VoteCase{"horizontal: two balls, one each side", KIND_HORIZONTAL, {{100, 600}, {200, 100}}, SIDE_INSIDE},
        VoteCase{"horizontal: on the line but not at the drop", KIND_HORIZONTAL, {{100, 500}, {200, 500}, {400, 500}}, SIDE_INSIDE},
        VoteCase{"vertical: two left", KIND_VERTICAL, {{100, 600}, {200, 100}, {500, 100}}, SIDE_OUTSIDE},
        VoteCase{"vertical: one left, two right", KIND_VERTICAL, {{100, 600}, {400, 100}, {500, 100}}, SIDE_INSIDE},
        VoteCase{"every ball exactly at the drop", KIND_VERTICAL, {kDrop, kDrop, kDrop}, SIDE_ON_LINE},
        VoteCase{"every ball at the drop, corner", KIND_LOWER_LEFT, {kDrop, kDrop}, SIDE_ON_LINE},
        VoteCase{"no balls, corner", KIND_UPPER_LEFT, {}, SIDE_INSIDE},
        VoteCase{"no balls, horizontal", KIND_HORIZONTAL, {}, SIDE_OUTSIDE},
        VoteCase{"no balls, vertical", KIND_VERTICAL, {}, SIDE_OUTSIDE}));

TEST(TrioVoteRule, AKindNoSlicerCarriesLeavesTheSideAsItWas) {
    EXPECT_EQ(trioCutSideOf(6, {{100, 100}}, kDrop, SIDE_INSIDE), SIDE_INSIDE);
    EXPECT_EQ(trioCutSideOf(-1, {}, kDrop, SIDE_OUTSIDE), SIDE_OUTSIDE);
}

class TrioVoteInAGame : public testing_support::TrioFixture {
protected:
    static std::vector<Vec2> sorted(std::vector<Vec2> points) {
        std::sort(points.begin(), points.end(), [](const Vec2& p, const Vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
        return points;
    }
    static std::vector<Vec2> corners(const VertexList& outline) {
        std::vector<Vec2> points;
        for (const VertexPoint& v : outline) points.push_back(v._point);
        return sorted(points);
    }
    // The board with everything below (or above) y cut away, corners sorted.
    static std::vector<Vec2> upperPiece(const eng::Rect& b, float y) {
        return sorted({{b.getMinX(), y}, {b.getMaxX(), y}, {b.getMaxX(), b.getMaxY()}, {b.getMinX(), b.getMaxY()}});
    }
    static std::vector<Vec2> lowerPiece(const eng::Rect& b, float y) {
        return sorted({{b.getMinX(), b.getMinY()}, {b.getMaxX(), b.getMinY()}, {b.getMaxX(), y}, {b.getMinX(), y}});
    }
};

TEST_F(TrioVoteInAGame, TheVoteIsTakenAtTheDropAndTheMajorityPieceStays) {
    ASSERT_NE(startGame(), nullptr);
    const eng::Rect b = board();
    // One ball below the line, two above.
    holdBallsAt({{200, 450}, {300, 850}, {500, 900}});
    giveSlicer(KIND_HORIZONTAL);
    game()->_cutSide = SIDE_INSIDE;  // what a cut that kept the lower part left behind
    dragSlicerTo({375, 600});
    EXPECT_EQ(game()->_cutSide, SIDE_OUTSIDE);
    // The cut the bars grow towards already keeps the majority's piece.
    EXPECT_EQ(corners(game()->_newOutline), upperPiece(b, 600));

    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_EQ(corners(game()->_outline), upperPiece(b, 600));
}

TEST_F(TrioVoteInAGame, WithTwoBallsATieKeepsThePieceBelowAHorizontalLine) {
    ASSERT_NE(startGame(), nullptr);
    const eng::Rect b = board();
    holdBallsAt({{200, 850}, {500, 450}});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    EXPECT_EQ(game()->_cutSide, SIDE_INSIDE);
    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_EQ(corners(game()->_outline), lowerPiece(b, 600));
}

TEST_F(TrioVoteInAGame, AVoteUndecidedWhenTheCutEndsKeepsTheSideLastFound) {
    ASSERT_NE(startGame(), nullptr);
    const eng::Rect b = board();
    holdBallsAt({{200, 850}, {300, 850}, {500, 850}});
    giveSlicer(KIND_HORIZONTAL);
    const std::size_t wallsBefore = game()->_edgeBody->getShapes().size();
    dragSlicerTo({375, 600});
    // The bars out of the way, every ball left comes to rest exactly on the drop point (one
    // ball: two on one point would push each other off it).
    game()->removeChildByTag(TAG_CUT_BAR_1);
    game()->removeChildByTag(TAG_CUT_BAR_2);
    holdBallsAt({game()->_slicer->getPosition()});
    runFrames(1);
    EXPECT_EQ(game()->_cutSide, SIDE_ON_LINE);
    ASSERT_TRUE(runUntilCutEnds());
    // The cut is applied for the side last found, and its wall belongs to it.
    EXPECT_EQ(corners(game()->_outline), upperPiece(b, 600));
    EXPECT_EQ(game()->_edgeBody->getShapes().size(), wallsBefore + 1);
}

// Two balls cross the line between the last vote and the frame the piece is cut away (a fast
// ball crosses an arm's line in one frame): the piece they are in then stays, and no ball is
// cut off for it.
TEST_F(TrioVoteInAGame, BallsThatCrossTheLineAsTheCutEndsAreCountedInTheVote) {
    ASSERT_NE(startGame(), nullptr);
    const eng::Rect b = board();
    holdBallsAt({{200, 850}, {300, 850}, {500, 450}});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    EXPECT_EQ(game()->_cutSide, SIDE_OUTSIDE);
    game()->removeChildByTag(TAG_CUT_BAR_1);
    game()->removeChildByTag(TAG_CUT_BAR_2);
    for (int f = 0; f < 300 && game()->_cutInProgress; ++f) runFrames(1);
    ASSERT_FALSE(game()->_cutInProgress);
    ASSERT_EQ(game()->_outline.size(), 4u);  // grown, not yet cut away
    holdBallsAt({{200, 450}, {300, 450}, {500, 850}});
    runFrames(1);
    EXPECT_EQ(corners(game()->_outline), lowerPiece(b, 600));
    runFrames(30);
    EXPECT_EQ(ballCount(), 2u);
    for (std::size_t i = 0; i < ballCount(); ++i) EXPECT_TRUE(game()->rectContainPoint(ball(i)->getPosition())) << i;
}

} // namespace
