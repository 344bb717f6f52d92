// Cuts and levels of a Ten-second game: a hit costs the cut and no life; the slicer follows the
// finger from a move of more than √20 points while a tap is still one of at most √60; levels 1
// and 2 complete at half the area and later levels at 55 %, with the strip full at the goal;
// the level change reads the new board 0.7 s after the zoom began and relaunches the ball.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/support/TenSecondFixture.h"

using eng::Vec2;

namespace {

class TenSecondCut : public testing_support::TenSecondFixture {
protected:
    // Pieces of the two bursts on the scene: the hit's are drawn at opacity 150, a lost life's
    // would start at 220 and fade.
    int piecesWhere(bool (*test)(const eng::Node*)) const {
        int n = 0;
        for (const eng::Node* child : game()->getChildren())
            if (child->isVisible() && child->getNumberOfRunningActions() > 0 && test(child)) ++n;
        return n;
    }
    float fullSide() const { return 2 * game()->_boardRatio * director()->getVisibleSize().width; }
};

TEST_F(TenSecondCut, AHitCostsOnlyTheCutAndTheClockGoesOn) {
    ASSERT_NE(startGame(), nullptr);
    const int lives = ball()->getLife();
    dropIntoTheBall();
    EXPECT_TRUE(game()->isScheduled(ClassicGame::kJudgeKey));
    for (int i = 0; i < 120 && game()->_cutInProgress; ++i) runFrames(1);
    ASSERT_FALSE(game()->_cutInProgress);
    runFrames(1);
    EXPECT_EQ(ball()->getLife(), lives);
    EXPECT_FLOAT_EQ(ball()->getScale(), 0.4f);  // no shrinking either
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_2), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_ORIGIN), nullptr);
    EXPECT_EQ(game()->_outline.size(), 4u);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
    EXPECT_EQ(piecesWhere([](const eng::Node* n) { return n->getOpacity() == 150; }), 10);
    EXPECT_EQ(piecesWhere([](const eng::Node* n) { return n->getOpacity() > 150 && n->getOpacity() <= 220; }), 0);
    const int before = game()->_timeLeft;
    runSeconds(1);
    EXPECT_EQ(game()->_timeLeft, before - 1);
}

struct CutMoveCase {
    float dx;
    bool follows;
};

class TenSecondMove : public TenSecondCut, public ::testing::WithParamInterface<CutMoveCase> {};

TEST_P(TenSecondMove, TheSlicerFollowsFromMoreThanFourAndAHalfPointsButTheReleaseIsATap) {
    const CutMoveCase c = GetParam();
    ASSERT_NE(startGame(), nullptr);
    giveSlicer(KIND_LOWER_LEFT, true);
    const Vec2 home = game()->_slicerHome;
    touchDown(home);
    runFrames(1);
    touchMove(home + Vec2(c.dx, 0));
    runFrames(1);
    EXPECT_EQ(game()->_slicer->getPosition() != home, c.follows);
    touchUp(home + Vec2(c.dx, 0));
    runFrames(1);
    // Released there, it is a tap: home, ready, turned a quarter.
    EXPECT_EQ(game()->_slicer->getPosition(), home);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->_slicer->_cutKind, KIND_UPPER_LEFT);
}

INSTANTIATE_TEST_SUITE_P(FourOrFive, TenSecondMove, ::testing::Values(CutMoveCase{4, false}, CutMoveCase{5, true}, CutMoveCase{7, true}));

struct GoalCase {
    int level;
    float share;
    bool complete;
    float stripShown;  // the strip's share of its length after the cut
};

class TenSecondGoal : public TenSecondCut, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(TenSecondGoal, LevelsOneAndTwoNeedHalfTheAreaLaterLevelsFiftyFivePercent) {
    const GoalCase c = GetParam();
    ASSERT_NE(startGame(), nullptr);
    store()->_level = c.level;
    cutShareFromBottom(c.share);
    ASSERT_TRUE(runUntilCutEnds());
    runSeconds(0.3f);  // the strip's growth
    EXPECT_EQ(game()->_levelChanging, c.complete);
    EXPECT_EQ(game()->_slicer->isVisible(), !c.complete);
    EXPECT_NEAR(game()->_progressStrip->_percent, c.stripShown, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Goals, TenSecondGoal,
                         ::testing::Values(GoalCase{1, 0.5f, true, 1.0f}, GoalCase{2, 0.45f, false, 0.9f},
                                           GoalCase{2, 0.5f, true, 1.0f}, GoalCase{3, 0.5f, false, 0.5f / 0.55f},
                                           GoalCase{3, 0.551f, true, 0.551f / 0.55f}));

TEST_F(TenSecondCut, TheLevelChangeReadsTheFullBoardSevenTenthsAfterTheZoomBeganAndRelaunchesTheBall) {
    ASSERT_NE(startGame(), nullptr);
    // An upper-right corner cut that keeps the quarter with the ball: 75 % is cut away.
    holdBallAt({600, 900});
    giveSlicer(KIND_UPPER_RIGHT);
    const eng::Rect before = board();
    dragSlicerTo({before.getMidX(), before.getMidY()});
    for (int i = 0; i < 180 && game()->_cutInProgress; ++i) runFrames(1);
    ASSERT_FALSE(game()->_cutInProgress);
    runFrames(1);  // the measure: the level is complete
    ASSERT_TRUE(game()->_levelChanging);

    // The dots fly for 0.7 s, the zoom takes 0.6 s, the new board is read 0.1 s after it, and
    // the ball waits 1.16 s more.
    runSeconds(0.7f + 0.65f);
    EXPECT_NEAR(board().size.width, fullSide() / 2, 0.01);  // the quarter, not yet read back
    runSeconds(0.1f);
    EXPECT_NEAR(board().size.width, fullSide(), 0.01);
    EXPECT_EQ(store()->_level, 2);
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_EQ(ball()->getPhysicsBody()->getVelocity(), Vec2::ZERO);
    runSeconds(1.2f);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_FALSE(game()->_levelChanging);

    const eng::Rect after = board();
    EXPECT_NEAR(after.size.width, fullSide(), 0.01);
    EXPECT_NEAR(after.size.height, fullSide(), 0.01);
    EXPECT_NEAR(after.getMidX(), before.getMidX(), 0.01);
    EXPECT_NEAR(after.getMidY(), before.getMidY(), 0.01);
    EXPECT_TRUE(game()->rectContainPoint(ball()->getPosition()));
    // Relaunched at level 2's speed: |vx · vy| = 90000.
    const Vec2 v = ball()->getPhysicsBody()->getVelocity();
    EXPECT_NEAR(std::abs(v.x * v.y), 90000, 1);
    EXPECT_EQ(game()->_levelColor3, eng::Color3B(14, 228, 254));
    EXPECT_EQ(game()->_progressStrip->_percent, 0);
    EXPECT_TRUE(game()->_slicer->isVisible());
}

TEST_F(TenSecondCut, TheCrownCountsAgainstTheBestTenSecondLevel) {
    store()->setClassicLevel(0);
    store()->setTenSecLevel(1);
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_RECORD_CROWN), nullptr);  // level 1 does not beat 1
    cutShareFromBottom(0.5f);
    ASSERT_TRUE(runUntilReady(4));
    EXPECT_EQ(store()->_level, 2);
    EXPECT_NE(game()->getChildByTag(TAG_RECORD_CROWN), nullptr);
}

} // namespace
