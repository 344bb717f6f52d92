// Levels of a Classic game: complete at half the level's area, the zoom of the remaining piece
// to full size with a faster ball, the progress strip, and big cuts (more than 35 % in one cut)
// that give a life every third time, across levels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ExtraSprite.h"
#include "tests/support/ClassicFixture.h"

using eng::Vec2;

namespace {

class ClassicLevels : public testing_support::ClassicFixture {
protected:
    // A horizontal cut that keeps the part above y (the ball rests up there).
    void cutBelow(float y) {
        holdBallAt({board().getMinX() + 40, board().getMaxY() - 40});
        giveSlicer(KIND_HORIZONTAL);
        dragSlicerTo({board().getMidX(), y});
        ASSERT_TRUE(runUntilCutEnds());
    }
    // A horizontal cut taking the share from the bottom of the board.
    void cutShareFromBottom(float share) { cutBelow(board().getMinY() + share * board().size.height); }
    // A vertical cut taking the share from the left (the ball rests at the right).
    void cutShareFromLeft(float share) {
        holdBallAt({board().getMaxX() - 40, board().getMidY()});
        giveSlicer(KIND_VERTICAL);
        dragSlicerTo({board().getMinX() + share * board().size.width, board().getMidY()});
        ASSERT_TRUE(runUntilCutEnds());
    }
    // Runs through a level change until the slicer is ready on the new level.
    void runToNextLevel() { ASSERT_TRUE(runUntilReady(4)); }
    int level() const { return store()->_level; }
    const ExtraSprite* bigPicture() const {
        for (eng::Node* child : game()->getChildren())
            if (auto* picture = dynamic_cast<ExtraSprite*>(child)) return picture;
        return nullptr;
    }
    float fullSide() const { return 2 * game()->_boardRatio * director()->getVisibleSize().width; }
};

TEST_F(ClassicLevels, ACutBelowHalfAdvancesTheStripAndTheLevelGoesOn) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.2f);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(level(), 1);
    EXPECT_NEAR(game()->_progressStrip->_percent, 0.4f, 1e-4);
    EXPECT_TRUE(game()->_slicer->isVisible());
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);
}

TEST_F(ClassicLevels, ExactlyHalfCompletesTheLevel) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.5f);
    EXPECT_FALSE(game()->_slicer->isVisible());  // away while the level changes
    runToNextLevel();
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(game()->_levelLabel->getString(), "2");
    EXPECT_EQ(game()->_outlineList.size(), 2u);
    EXPECT_EQ(game()->_progressStrip->_percent, 0);
    EXPECT_EQ(game()->_soundIndex, 0);
    // The next level starts in the next colour.
    EXPECT_EQ(game()->_levelColor3, eng::Color3B(14, 228, 254));
    // The ball is relaunched at level 2's speed: |vx · vy| = 90000.
    const Vec2 v = ball()->getPhysicsBody()->getVelocity();
    EXPECT_NEAR(std::abs(v.x * v.y), 90000, 1);
    EXPECT_TRUE(game()->_slicer->isVisible());
}

TEST_F(ClassicLevels, TheRemainingPieceIsZoomedToTheFullBoardAtTheScreenCentre) {
    ASSERT_NE(startGame(), nullptr);
    // An upper-right corner cut that keeps the quarter with the ball: 75 % is cut away.
    holdBallAt({600, 900});
    giveSlicer(KIND_UPPER_RIGHT);
    const eng::Rect before = board();
    dragSlicerTo({before.getMidX(), before.getMidY()});
    ASSERT_TRUE(runUntilCutEnds());
    runToNextLevel();
    const eng::Rect after = board();
    // The outline is read back when the zoom is over: the piece has its full size.
    EXPECT_NEAR(after.size.width, fullSide(), 0.01);
    EXPECT_NEAR(after.size.height, fullSide(), 0.01);
    EXPECT_NEAR(after.getMidX(), before.getMidX(), 0.01);
    EXPECT_NEAR(after.getMidY(), before.getMidY(), 0.01);
    EXPECT_NEAR(game()->_levelStartArea, fullSide() * fullSide(), 1);
    EXPECT_TRUE(game()->rectContainPoint(ball()->getPosition()));
}

TEST_F(ClassicLevels, ACutOfExactly35PercentIsNotABigCut) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.35f);
    EXPECT_EQ(game()->_bonusCount, 0);
    EXPECT_EQ(bigPicture(), nullptr);
}

TEST_F(ClassicLevels, ACutOf35Point1PercentIsABigCut) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.351f);
    EXPECT_EQ(game()->_bonusCount, 1);
    const ExtraSprite* picture = bigPicture();
    ASSERT_NE(picture, nullptr);
    auto* count = dynamic_cast<eng::Label*>(picture->getChildByTag(ExtraSprite::kCountLabelTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "1 / 3");
    EXPECT_TRUE(game()->_bonusIcon->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("extralife_1.png")));
    runSeconds(0.6f);
    EXPECT_EQ(bigPicture(), nullptr);  // shown for half a second
}

TEST_F(ClassicLevels, OnlyTheShareOfThisCutCounts) {
    ASSERT_NE(startGame(), nullptr);
    cutShareFromBottom(0.2f);
    ASSERT_TRUE(runUntilReady());
    cutShareFromBottom(0.2f / 0.8f + 0.01f);  // 0.2 more of the level's start, to 0.408
    EXPECT_EQ(game()->_bonusCount, 0);
}

TEST_F(ClassicLevels, EveryThirdBigCutGivesALifeInWhateverLevelItFalls) {
    ASSERT_NE(startGame(), nullptr);
    // Each cut takes 60 % at once: a big cut that also completes its level.
    cutShareFromBottom(0.6f);
    EXPECT_EQ(game()->_bonusCount, 1);
    runToNextLevel();
    ASSERT_EQ(level(), 2);
    cutShareFromLeft(0.6f);
    EXPECT_EQ(game()->_bonusCount, 2);
    EXPECT_EQ(game()->_livesLabel->getString(), "3");
    runToNextLevel();
    ASSERT_EQ(level(), 3);
    cutShareFromBottom(0.6f);
    EXPECT_EQ(game()->_bonusCount, 0);
    EXPECT_EQ(ball()->getLife(), 4);
    EXPECT_EQ(game()->_livesLabel->getString(), "4");
    runSeconds(0.3f);
    EXPECT_TRUE(game()->_bonusIcon->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("extralife_0.png")));
}

TEST_F(ClassicLevels, TheTutorialStaysUntilTheFirstLevelIsComplete) {
    ASSERT_NE(startGame(true), nullptr);
    cutShareFromBottom(0.2f);
    ASSERT_TRUE(runUntilReady());
    EXPECT_TRUE(game()->_tutorialOn);
    EXPECT_TRUE(game()->_tutorialHand->isVisible());  // ready again: the loop starts over
    cutShareFromBottom(0.5f);
    EXPECT_FALSE(game()->_tutorialOn);
    EXPECT_EQ(game()->_tutorialHand, nullptr);
    runToNextLevel();
    EXPECT_FALSE(game()->_tutorialOn);
}

TEST_F(ClassicLevels, PassingTheBestLevelShowsTheCrownOnce) {
    store()->setClassicLevel(1);
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_RECORD_CROWN), nullptr);
    cutShareFromBottom(0.5f);
    runToNextLevel();
    EXPECT_NE(game()->getChildByTag(TAG_RECORD_CROWN), nullptr);
}

} // namespace
