// The three balls of a Trio game: how a game starts, and the balls a cut leaves outside the
// board, which burst where they are, leave the game and count towards a life.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/modes/ExtraSprite.h"
#include "tests/support/TrioFixture.h"

using eng::Vec2;

namespace {

class TrioBalls : public testing_support::TrioFixture {
protected:
    // The pieces of hit bursts on the scene (drawn at opacity 150) within `reach` of p.
    int burstPiecesNear(const Vec2& p, float reach) const {
        int n = 0;
        for (const eng::Node* child : game()->getChildren()) {
            if (child->getOpacity() != 150 || child->getNumberOfRunningActions() == 0) continue;
            if (dynamic_cast<const Ball*>(child)) continue;
            if (child->getPosition().distance(p) <= reach) ++n;
        }
        return n;
    }
    int bigPictures() const {
        int n = 0;
        for (eng::Node* child : game()->getChildren())
            if (dynamic_cast<ExtraSprite*>(child)) ++n;
        return n;
    }
    // A horizontal cut at y = 600 whose bars are taken away at once, so no ball can hit them,
    // with the balls held at the points for the whole cut.
    void cutAt600WithBallsAt(const std::vector<Vec2>& points) {
        giveSlicer(KIND_HORIZONTAL);
        holdBallsAt({{200, 900}, {300, 900}, {400, 900}});
        dragSlicerTo({375, 600});
        game()->removeChildByTag(TAG_CUT_BAR_1);
        game()->removeChildByTag(TAG_CUT_BAR_2);
        holdBallsAt(points);
        ASSERT_TRUE(runUntilCutEnds());
        runFrames(1);
    }
};

TEST_F(TrioBalls, AGameStartsWithThreeSmallBallsAtTheCentreSharingThreeLives) {
    // Even while the first Classic game is pending: Trio has no tutorial and leaves that be.
    store()->firstGame(true);
    eng::Scene* scene = TrioScene::CreateScene();
    ASSERT_NE(scene, nullptr);
    TrioScene* trio = game();
    ASSERT_EQ(trio->_balls.size(), 3u);
    const eng::Size vs = director()->getVisibleSize();
    const Vec2 centre = director()->getVisibleOrigin() + Vec2(vs.width / 2, vs.height / 2);
    for (const Ball* b : trio->_balls) {
        EXPECT_EQ(b->getPosition(), centre);
        EXPECT_FLOAT_EQ(b->getScale(), 0.4f);
        EXPECT_EQ(b->getLife(), 3);
        // The first launch at Trio's own speed: |vx · vy| = 35000 on level 1.
        const Vec2 v = b->getPhysicsBody()->getVelocity();
        EXPECT_NEAR(std::abs(v.x * v.y), 35000, 1);
    }
    EXPECT_EQ(trio->_lives, 3);
    EXPECT_EQ(trio->_livesLabel->getString(), "3");  // not the five of a first Classic game
    EXPECT_FALSE(trio->_tutorialOn);
    EXPECT_EQ(trio->_tutorialHand, nullptr);
    EXPECT_TRUE(store()->getFirstGame());
    EXPECT_EQ(store()->_curScreen, MODE_TRIO);
    EXPECT_EQ(ClassicGame::getInstance(), nullptr);  // a Trio game is not Classic's game
    director()->runWithScene(scene);
    runFrames(1);
}

TEST_F(TrioBalls, ABallTheVoteLeavesOutsideBurstsThereLeavesAndCountsAStep) {
    ASSERT_NE(startGame(), nullptr);
    // Two above the line, one below: the upper part stays and the lower ball is cut off.
    const Vec2 below{500, 450};
    cutAt600WithBallsAt({{200, 850}, below, {300, 900}});
    ASSERT_EQ(ballCount(), 2u);
    EXPECT_EQ(ball(0)->getPosition(), Vec2(200, 850));
    EXPECT_EQ(ball(1)->getPosition(), Vec2(300, 900));
    EXPECT_EQ(burstPiecesNear(below, 30), 10);
    EXPECT_EQ(game()->_bonusCount, 1);
    EXPECT_EQ(game()->_hitBall, 1);
    EXPECT_TRUE(game()->_bonusIcon->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("extralife_1.png")));
    EXPECT_EQ(bigPictures(), 1);
    EXPECT_EQ(livesText(), "3");
    ASSERT_TRUE(runUntilReady());
    runSeconds(0.6f);
    EXPECT_EQ(bigPictures(), 0);
}

TEST_F(TrioBalls, TwoBallsCutOffBurstApartAndTheSecondStepFromOneGivesALife) {
    ASSERT_NE(startGame(), nullptr);
    game()->_bonusCount = 1;
    // One above, one below and one exactly on the line: the vote keeps the lower part, whose
    // edge is not inside it, so the upper ball and the one on the line are both cut off.
    const Vec2 above{200, 850};
    const Vec2 onLine{620, 600};
    cutAt600WithBallsAt({above, {300, 450}, onLine});
    ASSERT_EQ(ballCount(), 1u);
    EXPECT_EQ(ball(0)->getPosition(), Vec2(300, 450));
    // Each burst where its own ball was.
    EXPECT_EQ(burstPiecesNear(above, 30), 10);
    EXPECT_EQ(burstPiecesNear(onLine, 30), 10);
    EXPECT_EQ(game()->_bonusCount, 0);
    EXPECT_EQ(game()->_lives, 4);
    EXPECT_EQ(livesText(), "4");
    EXPECT_EQ(ball(0)->getLife(), 4);
    runSeconds(0.3f);
    // The counter is back at nought once the third picture has faded in.
    EXPECT_TRUE(game()->_bonusIcon->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("extralife_0.png")));
}

TEST_F(TrioBalls, ABoardWithNoBallsLeftStillCuts) {
    ASSERT_NE(startGame(), nullptr);
    holdBallsAt({});
    giveSlicer(KIND_HORIZONTAL);
    dragSlicerTo({375, 600});
    // No ball to vote: a line keeps the part above it.
    EXPECT_EQ(game()->_cutSide, SIDE_OUTSIDE);
    ASSERT_TRUE(runUntilCutEnds());
    EXPECT_NEAR(board().getMinY(), 600, 0.01);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game()->_lives, 3);
}

} // namespace
