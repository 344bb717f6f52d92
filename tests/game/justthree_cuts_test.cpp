// The cuts of a Just-three game: a cut short of the level uses the held slicer up, a hit does
// too, the third used up ends the game, and a cut that reaches half the area completes the
// level with three new slicers on the zoomed board. The side of a cut is judged at the drop and
// kept when the ball ends on the line; drops are settled off the corners' rows and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "tests/support/JustThreeFixture.h"
#include "tests/support/RecordingHost.h"

using eng::Vec2;

namespace {

class JustThreeCuts : public testing_support::JustThreeFixture {
protected:
    std::vector<Vec2> outline() const {
        std::vector<Vec2> points;
        for (const VertexPoint& v : game()->_outline) points.push_back(v._point);
        return points;
    }
    static bool sameCorners(std::vector<Vec2> a, std::vector<Vec2> b) {
        auto less = [](const Vec2& p, const Vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        return a == b;
    }
    std::vector<Vec2> lowerPiece(float y) const {
        const eng::Rect b = board();
        return {{b.getMinX(), b.getMinY()}, {b.getMaxX(), b.getMinY()}, {b.getMaxX(), y}, {b.getMinX(), y}};
    }
    bool runUntilHit(float seconds = 2) {
        const int lives = ball()->getLife();
        for (int f = 0; f < seconds * 60 && ball()->getLife() == lives; ++f) runFrames(1);
        return ball()->getLife() < lives;
    }
    int burstPieces(unsigned char opacityFrom, unsigned char opacityTo) const {
        int n = 0;
        for (const eng::Node* child : game()->getChildren())
            if (child->isVisible() && child->getNumberOfRunningActions() > 0 && child->getOpacity() >= opacityFrom &&
                child->getOpacity() <= opacityTo && !dynamic_cast<const CuttingSprite*>(child))
                ++n;
        return n;
    }
};

TEST_F(JustThreeCuts, ACutShortOfTheLevelUsesTheHeldSlicerUp) {
    ASSERT_NE(startGame(), nullptr);
    clearSounds();
    holdBallAt({200, 900});
    giveSlicer(1, KIND_HORIZONTAL);
    dragSlicerTo(1, {375, board().getMinY() + 0.2f * board().size.height});
    EXPECT_TRUE(game()->_cutInProgress);
    EXPECT_EQ(timesPlayed("sounds/drop2.wav"), 1);
    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_EQ(timesPlayed("sounds/Sound_0.wav"), 1);
    EXPECT_FALSE(game()->isScheduled(ClassicGame::kJudgeKey));
    EXPECT_NEAR(game()->_progressStrip->_percent, 0.4f, 1e-4);
    EXPECT_FALSE(slicer(1)->isVisible());
    EXPECT_EQ(ball()->getLife(), 2);
    // The dots fly for 0.7 s before the next slicer may be taken.
    runSeconds(0.6f);
    EXPECT_FALSE(game()->_nextFlag);
    ASSERT_TRUE(runUntilReady(0.2f));
    EXPECT_FALSE(alive(1));
    EXPECT_EQ(game()->_heldSlicer, -1);
    EXPECT_EQ(slicer(1)->getPosition(), home(1));
    EXPECT_EQ(game()->aliveSlicers(), 2);

    // The used slicer cannot be picked up again; the others can.
    touchDown(home(1));
    runFrames(1);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(game()->_heldSlicer, -1);
    touchUp(home(1));
    runFrames(1);
    touchDown(home(2));
    runFrames(1);
    EXPECT_EQ(game()->_heldSlicer, 2);
}

TEST_F(JustThreeCuts, AHitWithTheFirstSlicerUsesItUpAndLeavesTwoDrops) {
    ASSERT_NE(startGame(), nullptr);
    dropIntoTheBall(0);
    ASSERT_TRUE(runUntilHit());
    runFrames(1);
    EXPECT_EQ(ball()->getLife(), 2);
    EXPECT_FLOAT_EQ(ball()->getScale(), 0.4f);  // the ball does not shrink in this mode
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_1), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_BAR_2), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_CUT_ORIGIN), nullptr);
    EXPECT_EQ(game()->_outline.size(), 4u);  // the board keeps its outline
    EXPECT_FALSE(slicer(0)->isVisible());
    EXPECT_FALSE(alive(0));
    EXPECT_TRUE(alive(1));
    EXPECT_TRUE(alive(2));
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_FALSE(game()->isGameEnding());
    // The burst at the ball, and no lost-life burst: there is no lives icon to burst from.
    runFrames(1);
    EXPECT_EQ(burstPieces(150, 150), 10);
    EXPECT_EQ(burstPieces(151, 220), 0);
}

TEST_F(JustThreeCuts, TheSideIsJudgedAtTheDropNotFromTheCutBefore) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});
    giveSlicer(0, KIND_HORIZONTAL);
    game()->_cutSide = SIDE_INSIDE;  // what a cut that kept the lower part left behind
    dragSlicerTo(0, {375, 600});
    EXPECT_EQ(game()->_cutSide, SIDE_OUTSIDE);
}

TEST_F(JustThreeCuts, ABallOnTheCutLineWhenTheCutEndsKeepsTheSideLastFound) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});  // above the line at the drop
    giveSlicer(2, KIND_HORIZONTAL);
    dragSlicerTo(2, {375, 600});
    game()->removeChildByTag(TAG_CUT_BAR_1);
    game()->removeChildByTag(TAG_CUT_BAR_2);
    holdBallAt({200, 450});
    runFrames(2);
    EXPECT_EQ(game()->_cutSide, SIDE_INSIDE);
    holdBallAt({200, slicer(2)->getPositionY()});
    runFrames(1);
    EXPECT_EQ(game()->_cutSide, SIDE_ON_LINE);
    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_TRUE(sameCorners(outline(), lowerPiece(600)));
}

TEST_F(JustThreeCuts, ADropOnACornersRowIsSettledOffItBeforeTheCut) {
    ASSERT_NE(startGame(), nullptr);
    // A corner cut leaves a notch whose corner sits at the drop point.
    holdBallAt({150, 450});
    giveSlicer(0, KIND_UPPER_RIGHT);
    const Vec2 notch(board().getMidX(), board().getMidY());
    dragSlicerTo(0, notch);
    ASSERT_TRUE(runUntilCutEnds());
    ASSERT_TRUE(runUntilReady(1));
    ASSERT_EQ(game()->_outline.size(), 6u);
    // Dropped on the notch's row, the next slicer is moved just off it.
    giveSlicer(1, KIND_HORIZONTAL);
    dragSlicerTo(1, {notch.x - 150, notch.y});
    EXPECT_TRUE(game()->_cutInProgress);
    EXPECT_NEAR(slicer(1)->getPositionY(), notch.y + 0.01f, 1e-3);
    ASSERT_TRUE(runUntilCutEnds());
    // Every edge of the new board is a real, axis-parallel edge.
    const std::vector<Vec2> corners = outline();
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Vec2 a = corners[k], b = corners[(k + 1) % corners.size()];
        EXPECT_TRUE((a.x == b.x) != (a.y == b.y)) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

TEST_F(JustThreeCuts, ThreeCutsShortOfHalfEndTheFirstLevelWithoutTheOffer) {
    testsupport::RecordingHost host;
    ASSERT_NE(startGame(), nullptr);
    store()->setJustThreeLevel(0);
    cutShareFromBottom(0, 0.2f);
    ASSERT_TRUE(runUntilReady());
    cutShareFromBottom(1, 0.2f);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(ball()->getLife(), 1);
    host.take();

    // The third: 45 % in all. The game stops where it is.
    cutShareFromBottom(2, 0.05f);
    EXPECT_NEAR(game()->_progressStrip->_percent, 0.9f, 1e-3);
    EXPECT_EQ(ball()->getLife(), 0);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_FALSE(game()->isScheduled(GameScene::kClockKey));
    ball()->getPhysicsBody()->setVelocity({300, 0});
    const Vec2 frozen = ball()->getPosition();
    // The game-over path starts 0.7 s after the dots.
    runSeconds(0.65f);
    EXPECT_EQ(ball()->getPosition(), frozen);
    EXPECT_FALSE(game()->isGameEnding());
    runSeconds(0.1f);
    EXPECT_TRUE(game()->isGameEnding());
    EXPECT_FALSE(game()->_nextFlag);
    EXPECT_FALSE(ball()->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(slicer(i)->isVisible());

    runSeconds(1.1f + 0.3f + 0.1f);
    EXPECT_EQ(offersMade, 0);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(endMode, MODE_JUST_THREE);
    EXPECT_EQ(store()->getJustThreeLevel(), 1);
    EXPECT_EQ(store()->getClassicLevel(), 0);
    EXPECT_EQ(store()->_lastScreen, MODE_JUST_THREE);
    const std::vector<std::string> calls = host.take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "submitScore(2,1)"), 1);

    // Whatever else asks for the end, there is one end screen.
    game()->endCall();
    game()->endOver();
    game()->gameOver();
    runSeconds(2);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(runningSceneName(), "EndStandIn");
}

TEST_F(JustThreeCuts, TheBestLevelIsOnlyEverRaised) {
    ASSERT_NE(startGame(), nullptr);
    store()->setJustThreeLevel(7);
    ball()->setLife(1);
    cutShareFromBottom(0, 0.1f);
    runSeconds(3);
    EXPECT_EQ(endScreensMade, 1);
    EXPECT_EQ(store()->getJustThreeLevel(), 7);
}

TEST_F(JustThreeCuts, HalfTheAreaWithTheLastSlicerCompletesTheLevelWithThreeNewSlicers) {
    ASSERT_NE(startGame(), nullptr);
    const float fullSide = 2 * game()->_boardRatio * director()->getVisibleSize().width;
    const eng::Rect before = board();
    cutShareFromBottom(0, 0.2f);
    ASSERT_TRUE(runUntilReady());
    cutShareFromBottom(1, 0.2f);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(ball()->getLife(), 1);

    cutShareFromBottom(2, 0.1f);  // 50 % exactly: no drop is taken for it
    EXPECT_EQ(ball()->getLife(), 1);
    EXPECT_FALSE(slicer(2)->isVisible());
    EXPECT_FALSE(game()->_nextFlag);

    // The new slicers stand at home before the ball runs again, but wait for it.
    bool sawNewSlicersWaiting = false;
    for (int f = 0; f < 4 * 60 && !game()->_nextFlag; ++f) {
        runFrames(1);
        if (game()->_slicers.size() == 3 && alive(2) && slicer(2)->isVisible() && !game()->_nextFlag) {
            sawNewSlicersWaiting = true;
            EXPECT_EQ(ball()->getPhysicsBody()->getVelocity(), Vec2::ZERO);
        }
    }
    EXPECT_TRUE(sawNewSlicersWaiting);
    ASSERT_TRUE(game()->_nextFlag);
    EXPECT_EQ(store()->_level, 2);
    EXPECT_EQ(game()->_levelLabel->getString(), "2");
    EXPECT_EQ(game()->_outlineList.size(), 2u);
    EXPECT_EQ(game()->_progressStrip->_percent, 0);
    EXPECT_EQ(game()->_soundIndex, 0);
    EXPECT_EQ(offersMade + endScreensMade, 0);
    EXPECT_EQ(ball()->getLife(), 3);
    EXPECT_EQ(game()->aliveSlicers(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(slicer(i)->isVisible());
        EXPECT_EQ(slicer(i)->getPosition(), home(i));
    }
    // The zoomed piece is the new board, at full width and centred; the ball runs inside it
    // at level 2's speed.
    const eng::Rect after = board();
    EXPECT_NEAR(after.size.width, fullSide, 0.01);
    EXPECT_NEAR(after.getMidX(), before.getMidX(), 0.01);
    EXPECT_NEAR(after.getMidY(), before.getMidY(), 0.01);
    EXPECT_TRUE(game()->rectContainPoint(ball()->getPosition()));
    const Vec2 v = ball()->getPhysicsBody()->getVelocity();
    EXPECT_NEAR(std::abs(v.x * v.y), 90000, 1);
}

} // namespace
