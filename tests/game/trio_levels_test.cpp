// Levels of a Trio game: complete at 45 % of the level's area with the strip full, the strip at
// twice the share below that, the zoom that carries every ball with the piece, the board filled
// up to three balls again, and the crown against the best Trio level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "tests/support/TrioFixture.h"

using eng::Vec2;

namespace {

class TrioLevels : public testing_support::TrioFixture {
protected:
    int level() const { return store()->_level; }
    float fullSide() const { return 2 * game()->_boardRatio * director()->getVisibleSize().width; }
    bool crownShown() const { return game()->getChildByTag(TAG_RECORD_CROWN) != nullptr; }
};

TEST_F(TrioLevels, FortyFourPercentShowsTheStripAt88PercentAndTheLevelGoesOn) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.44);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(level(), 1);
    EXPECT_NEAR(game()->_progressStrip->_percent, 0.88f, 1e-4);
    EXPECT_TRUE(game()->_slicer->isVisible());
}

TEST_F(TrioLevels, FortyFivePercentCompletesTheLevelWithTheStripFull) {
    ASSERT_NE(startGame(), nullptr);
    // The share is measured from the board's real area, so aim at exactly 45 % of it.
    cutShareFromBottom(0.45);
    const double start = game()->_levelStartArea;
    const double removed = (start - game()->getArea()) / start;
    ASSERT_EQ(removed, 0.45);  // exactly, in double precision
    EXPECT_FALSE(game()->_slicer->isVisible());  // away while the level changes
    for (const Ball* b : game()->_balls) EXPECT_EQ(b->getPhysicsBody()->getVelocity(), Vec2::ZERO);
    runFrames(1);
    EXPECT_EQ(game()->_progressStrip->_percent, 1.0f);  // full, not a hair short
    ASSERT_TRUE(runUntilReady(4));
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(game()->_levelLabel->getString(), "2");
    EXPECT_EQ(game()->_progressStrip->_percent, 0);
}

TEST_F(TrioLevels, TheZoomCarriesEveryBallAndTheBoardIsFilledUpToThreeWhereTheLastOneIs) {
    ASSERT_NE(startGame(), nullptr);
    // An upper-right corner cut whose corner holds two of the three balls: 75 % goes, and the
    // third ball with it.
    holdBallsAt({{600, 900}, {200, 400}, {650, 950}});
    giveSlicer(KIND_UPPER_RIGHT);
    const eng::Rect before = board();
    dragSlicerTo({before.getMidX(), before.getMidY()});
    ASSERT_TRUE(runUntilCutEnds());
    runFrames(1);
    ASSERT_EQ(ballCount(), 2u);
    const Vec2 first = ball(0)->getPosition(), last = ball(1)->getPosition();
    game()->_lives = 2;  // the stock the new balls take

    // Past the zoom, before the relaunch: both balls moved by the same amount as the piece.
    runSeconds(0.7f + 0.6f + 0.1f);
    ASSERT_EQ(ballCount(), 2u);
    const Vec2 shift = ball(0)->getPosition() - first;
    EXPECT_GT(shift.length(), 100);
    EXPECT_NEAR((ball(1)->getPosition() - last).distance(shift), 0, 0.01);
    const eng::Rect after = board();
    EXPECT_NEAR(after.size.width, fullSide(), 0.01);
    EXPECT_NEAR(after.size.height, fullSide(), 0.01);
    EXPECT_NEAR(after.getMidX(), before.getMidX(), 0.01);
    EXPECT_NEAR(after.getMidY(), before.getMidY(), 0.01);
    const Vec2 lastBeforeRefill = ball(1)->getPosition();

    ASSERT_TRUE(runUntilReady(3));
    ASSERT_EQ(ballCount(), 3u);
    for (const Ball* b : game()->_balls) {
        EXPECT_EQ(b->getLife(), 2);
        EXPECT_FLOAT_EQ(b->getScale(), 0.4f);
        EXPECT_TRUE(game()->rectContainPoint(b->getPosition()));
        EXPECT_NE(b->getPhysicsBody()->getVelocity(), Vec2::ZERO);
    }
    // The two new balls start where the last ball was (one frame of the world apart).
    EXPECT_LT(ball(2)->getPosition().distance(lastBeforeRefill), 30);
    EXPECT_LT(ball(2)->getPosition().distance(ball(1)->getPosition()), 60);
}

TEST_F(TrioLevels, TheCrownComesWhenTheBestTrioLevelIsPassed) {
    store()->setTrioLevel(1);
    store()->setClassicLevel(5);  // another mode's best plays no part
    ASSERT_NE(startGame(), nullptr);
    EXPECT_FALSE(crownShown());
    cutShareFromBottom(0.5);
    ASSERT_TRUE(runUntilReady(4));
    ASSERT_EQ(level(), 2);
    EXPECT_TRUE(crownShown());
}

} // namespace
