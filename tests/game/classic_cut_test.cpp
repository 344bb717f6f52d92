// One cut of a Classic game: the drop, the side judge, the cut taking effect with its walls and
// sound, a drop off the board, a tap, and the fixed physics step of the per-frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsBody.h"
#include "tests/support/ClassicFixture.h"

using eng::Vec2;

namespace {

class ClassicCut : public testing_support::ClassicFixture {
protected:
    std::vector<Vec2> outline() const {
        std::vector<Vec2> points;
        for (const VertexPoint& v : game()->_outline) points.push_back(v._point);
        return points;
    }
    std::vector<Vec2> pending() const {
        std::vector<Vec2> points;
        for (const VertexPoint& v : game()->_newOutline) points.push_back(v._point);
        return points;
    }
    std::size_t wallShapes() const { return game()->_edgeBody->getShapes().size(); }
    // The level-1 square with its lower or upper part cut away at y.
    std::vector<Vec2> upperPiece(float y) const {
        const eng::Rect b = board();
        return {{b.getMinX(), y}, {b.getMaxX(), y}, {b.getMaxX(), b.getMaxY()}, {b.getMinX(), b.getMaxY()}};
    }
    std::vector<Vec2> lowerPiece(float y) const {
        const eng::Rect b = board();
        return {{b.getMinX(), b.getMinY()}, {b.getMaxX(), b.getMinY()}, {b.getMaxX(), y}, {b.getMinX(), y}};
    }
    static bool sameCorners(std::vector<Vec2> a, std::vector<Vec2> b) {
        auto less = [](const Vec2& p, const Vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        return a == b;
    }
};

TEST_F(ClassicCut, ADropOnTheBoardCutsAwayThePieceWithoutTheBall) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});
    giveSlicer(KIND_HORIZONTAL);
    const std::size_t wallsBefore = wallShapes();
    clearSounds();

    dragSlicerTo({375, 600});
    EXPECT_TRUE(game()->_cutInProgress);
    EXPECT_TRUE(game()->isScheduled(ClassicGame::kJudgeKey));
    EXPECT_EQ(timesPlayed("sounds/drop2.wav"), 1);
    EXPECT_FALSE(game()->_nextFlag);  // the dropped slicer cannot be picked up again
    EXPECT_EQ(outline().size(), 4u);  // the board changes only once the cut has grown

    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_EQ(outline(), upperPiece(600));
    EXPECT_EQ(wallShapes(), wallsBefore + 1);  // one wall along a straight cut
    EXPECT_EQ(timesPlayed("sounds/Sound_0.wav"), 1);
    EXPECT_FALSE(game()->isScheduled(ClassicGame::kJudgeKey));

    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    EXPECT_TRUE(game()->_slicer->isVisible());
    EXPECT_EQ(game()->_livesLabel->getString(), "3");
}

TEST_F(ClassicCut, ADropOffTheBoardSendsTheSlicerHomeAndNothingElse) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});
    clearSounds();
    dragSlicerTo({375, board().getMaxY() + 60});
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_FALSE(game()->isScheduled(ClassicGame::kJudgeKey));
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    EXPECT_EQ(game()->_slicer->_slicerSprite->getOpacity(), 255);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(outline().size(), 4u);
}

struct TapCase {
    bool canSpin;
    int kindAfter;
    int turnSounds;
};

class ClassicTap : public ClassicCut, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ClassicTap, AMoveOfSevenPointsIsATapThatTurnsOnlyASpinnableSlicer) {
    const TapCase c = GetParam();
    ASSERT_NE(startGame(), nullptr);
    giveSlicer(KIND_LOWER_LEFT, c.canSpin);
    clearSounds();
    const Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    touchMove(home + Vec2(7, 0));  // d² = 49
    runFrames(1);
    touchUp(home + Vec2(7, 0));
    runFrames(1);
    EXPECT_EQ(game()->_slicer->_cutKind, c.kindAfter);
    EXPECT_EQ(timesPlayed("sounds/drop1.wav"), c.turnSounds);
    EXPECT_EQ(game()->_slicer->getPosition(), home);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(game()->_rotateHint->isVisible(), c.canSpin);
    EXPECT_FALSE(game()->_cutInProgress);
}

INSTANTIATE_TEST_SUITE_P(SpinOrNot, ClassicTap,
                         ::testing::Values(TapCase{true, KIND_UPPER_LEFT, 1}, TapCase{false, KIND_LOWER_LEFT, 0}));

TEST_F(ClassicCut, TheSideIsJudgedAtTheDropNotFromTheCutBefore) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});
    giveSlicer(KIND_HORIZONTAL);
    game()->_cutSide = SIDE_INSIDE;  // what a cut that kept the lower part left behind
    dragSlicerTo({375, 600});
    EXPECT_EQ(game()->_cutSide, SIDE_OUTSIDE);
    // The cut the bars grow towards already keeps the ball's piece.
    EXPECT_TRUE(sameCorners(pending(), upperPiece(600)));
}

TEST_F(ClassicCut, ABallOnTheCutLineWhenTheCutEndsKeepsTheSideLastFound) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});  // above the line at the drop
    giveSlicer(KIND_HORIZONTAL);
    const std::size_t wallsBefore = wallShapes();
    dragSlicerTo({375, 600});
    // The bars out of the way, the ball crosses below the line, then comes to rest exactly on it.
    game()->removeChildByTag(TAG_CUT_BAR_1);
    game()->removeChildByTag(TAG_CUT_BAR_2);
    holdBallAt({200, 450});
    runFrames(2);
    EXPECT_EQ(game()->_cutSide, SIDE_INSIDE);
    holdBallAt({200, game()->_slicer->getPositionY()});
    runFrames(1);
    EXPECT_EQ(game()->_cutSide, SIDE_ON_LINE);
    ASSERT_TRUE(runUntilCutEnds());
    // The cut is applied for the side last found, and its wall belongs to it.
    EXPECT_TRUE(sameCorners(outline(), lowerPiece(600)));
    EXPECT_EQ(wallShapes(), wallsBefore + 1);
}

// A fast ball crosses an arm's line between the last judge and the frame the piece is cut
// away (at level 57 one frame carries it 40 points): the piece it is in then stays, or it is
// left outside the board's new walls.
TEST_F(ClassicCut, ABallThatCrossesTheLineAsTheCutEndsStaysOnTheBoard) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    game()->removeChildByTag(TAG_CUT_BAR_1);
    game()->removeChildByTag(TAG_CUT_BAR_2);
    for (int f = 0; f < 300 && game()->_cutInProgress; ++f) runFrames(1);
    ASSERT_FALSE(game()->_cutInProgress);
    ASSERT_EQ(outline().size(), 4u);  // grown, not yet cut away
    holdBallAt({200, 450});
    runFrames(1);
    EXPECT_TRUE(sameCorners(outline(), lowerPiece(600)));
    EXPECT_TRUE(game()->rectContainPoint(ball()->getPosition()));
}

TEST_F(ClassicCut, EveryFrameStepsTheWorldBy1_60OfASecondWhateverTheFrameTook) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({375, 667});
    ball()->getPhysicsBody()->setVelocity({300, 0});
    director()->mainLoop(0.25f);  // a long frame
    EXPECT_NEAR(ball()->getPositionX(), 375 + 300.0f / 60, 0.05);
    director()->mainLoop(1.0f / 60);
    EXPECT_NEAR(ball()->getPositionX(), 375 + 2 * 300.0f / 60, 0.05);
}

} // namespace
