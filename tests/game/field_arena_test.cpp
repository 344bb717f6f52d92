// The physics arena and its balls: lives and shrinking, launch speeds, the edge body along an
// outline of any size with every wall frictionless and fully elastic, the walls of a cut, the
// ball put back on the board with its lives and size, and a ball that stays inside its walls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/GameDateManager.h"
#include "game/field/Ball.h"
#include "game/field/GameScene.h"
#include "tests/support/PlayFieldFixture.h"

using eng::Vec2;
using testing_support::BarePlayField;

namespace {

// Each test gets a fresh bare play field, and the helpers reach straight into its members. The
// tests read _boardCorners as lower left, lower right, upper right, upper left, in that order; a
// change of that order would break the expected walls and the bounds checks below.
class Arena : public testing_support::PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        field = startScene<BarePlayField>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use field without
        // checking it again.
        ASSERT_NE(field, nullptr);
    }
    GameDateManager* store() const { return GameDateManager::getInstance(); }
    // Corners 0 and 2 are diagonally opposite, so their mean is the middle of the square.
    Vec2 boardCentre() const { return (field->_boardCorners[0] + field->_boardCorners[2]) * 0.5f; }
    // Relies on addBallToLayer appending to _balls: the last entry is taken as the new ball. Tests
    // that add balls in a loop leave the earlier ones in the scene and work only with the newest.
    Ball* addBall(const Vec2& at) {
        field->addBallToLayer(at);
        return field->_balls.empty() ? nullptr : field->_balls.back();
    }
    // Reads _edgeBody afresh on every call, so call it again after walls are added or rebuilt
    // instead of keeping an earlier list.
    std::vector<eng::PhysicsShape*> edgeShapes() const { return field->_edgeBody->getShapes(); }
    // A slicer of the given kind at p, in the scene.
    CuttingSprite* slicerOfKind(int kind, const Vec2& p) {
        // create is told only whether the cut is straight or across; the exact kind is written to
        // _cutKind afterwards, before the slicer is handed to addSegment.
        CuttingSprite* s = CuttingSprite::create(isStraightKind(kind) ? CUT_STRAIGHT : CUT_ACROSS);
        s->_cutKind = kind;
        s->setPosition(p);
        field->addChild(s);
        return s;
    }
    BarePlayField* field = nullptr;
};

// ---- lives ------------------------------------------------------------------------------------

TEST_F(Arena, ALostLifeInClassicShrinksTheBallWhileLivesRemain) {
    struct Case {
        // Lives before the hit; the test expects one fewer afterwards.
        int life;
        float scale;
        bool goesOn;
        float scaleAfter;
    };
    const Case cases[] = {
        {1, 0.55f, false, 0.55f}, // the last life: no shrinking
        {3, 0.55f, true, 0.44f},
        {2, 0.33f, true, 0.33f},  // small enough already
    };
    for (const Case& c : cases) {
        Ball* ball = addBall(boardCentre());
        ball->setLife(c.life);
        ball->setScale(c.scale);
        // canContinue is no plain query: it takes the life and may shrink the ball, so it is
        // called once per ball and before scale and life are read. With 3 lives at 0.55 it returns
        // true and leaves 2 lives at 0.44.
        EXPECT_EQ(ball->canContinue(), c.goesOn) << "life " << c.life;
        EXPECT_FLOAT_EQ(ball->getScale(), c.scaleAfter) << "life " << c.life;
        EXPECT_EQ(ball->getLife(), c.life - 1);
    }
}

TEST_F(Arena, TheOtherModesLoseALifeWithoutShrinking) {
    Ball* ball = addBall(boardCentre());
    ball->setLife(2);
    // Two lives last for two calls: the first leaves one and returns true, the second leaves none
    // and returns false. The lives are then set to 2 again for the Trio variant.
    EXPECT_TRUE(ball->canJustContinue());
    EXPECT_FALSE(ball->canJustContinue());
    ball->setLife(2);
    EXPECT_TRUE(ball->canTrioContinue());
    EXPECT_FALSE(ball->canTrioContinue());
    // Still the starting scale after four lost lives.
    EXPECT_FLOAT_EQ(ball->getScale(), 0.55f);
}

TEST_F(Arena, ABallStartsWithFiveLivesInTheFirstGameAndTheModesScale) {
    // The five lives depend on this flag, so it is checked before the first ball is made.
    ASSERT_TRUE(store()->getFirstGame());
    Ball* first = addBall(boardCentre());
    EXPECT_EQ(first->getLife(), 5);
    EXPECT_FLOAT_EQ(first->getScale(), 0.55f);

    // Both the flag and the mode have to change before the second ball is added, because lives and
    // scale are settled when a ball is created.
    store()->firstGame(false);
    store()->_curScreen = MODE_TEN_SECOND;
    Ball* later = addBall(boardCentre());
    EXPECT_EQ(later->getLife(), 3);
    EXPECT_FLOAT_EQ(later->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(later->_baseScale, 0.4f);
}

// ---- launch speeds --------------------------------------------------------------------------

TEST_F(Arena, EveryLaunchHasTheLevelsSpeedProduct) {
    struct Case {
        GAME_MODE mode;
        int level;
        bool relaunch;
        // The expected |vx · vy|. The Classic rows fit 70000 + 10000 × level (80000 at level 1,
        // 140000 at level 7), and the first launches in Trio fit 30000 + 5000 × level (35000 at 1,
        // 50000 at 4).
        float k;
    };
    const Case cases[] = {
        {MODE_CLASSIC, 1, false, 80000},  {MODE_CLASSIC, 1, true, 80000},  {MODE_CLASSIC, 7, true, 140000},
        {MODE_TRIO, 1, false, 35000},     {MODE_TRIO, 1, true, 60000},     {MODE_TRIO, 4, false, 50000},
        {MODE_CLASSIC, 501, false, 100000}, // past 500 a ball launches as in level 3
    };
    for (const Case& c : cases) {
        // Mode and level go into the store before addBall, since a ball already gets its first
        // launch while it is being added.
        store()->_curScreen = c.mode;
        store()->_level = c.level;
        for (int seed = 0; seed < 40; ++seed) {
            // Seeding before addBall covers the first launch as well as a relaunch, and the seed
            // printed on failure is enough to repeat the same velocity.
            eng::seedRandom(static_cast<uint64_t>(seed));
            Ball* ball = addBall(boardCentre());
            if (c.relaunch) {
                if (c.mode == MODE_TRIO) ball->isTrioRun();
                else ball->isRun();
            }
            const Vec2 v = ball->getPhysicsBody()->getVelocity();
            EXPECT_EQ(v, ball->_velocity);
            // The tolerance grows with k, 0.8 at 80000 and 1.4 at 140000, which leaves room for
            // float rounding in the product.
            EXPECT_NEAR(std::fabs(v.x * v.y), c.k, c.k * 1e-5) << "level " << c.level << " seed " << seed;
            // With |vx| a whole number from 200 to 800, the product fixes the range of vy: for k =
            // 80000, |vy| lies between 100 and 400.
            EXPECT_GE(std::fabs(v.x), 200);
            EXPECT_LE(std::fabs(v.x), 800);
            EXPECT_EQ(v.x, std::round(v.x));
            // A first launch goes only up and right or down and left. Relaunches are left out
            // because they may take any of the four diagonals.
            if (!c.relaunch) {
                EXPECT_GT(v.x * v.y, 0) << "a first launch has vy of the sign of vx";
            }
        }
    }
}

TEST_F(Arena, ARelaunchPastLevelFiveHundredRunsAsLevelThree) {
    Ball* ball = addBall(boardCentre());
    // Set on the ball itself, after its first launch, so only the relaunch sees level 501. The
    // Classic progression would give 5080000 there instead of 100000.
    ball->_runLevel = 501;
    ball->isRun();
    EXPECT_EQ(ball->_runLevel, 3);
    EXPECT_NEAR(std::fabs(ball->_velocity.x * ball->_velocity.y), 100000, 1);
}

TEST_F(Arena, ARelaunchGoesEveryWayAndABallCanBeStoppedAndStartedAgain) {
    Ball* ball = addBall(boardCentre());
    bool quadrants[4] = {};
    for (int i = 0; i < 200; ++i) {
        ball->isRun();
        const Vec2 v = ball->_velocity;
        // Bit 0 is set for rightward and bit 1 for upward, so a ball going left and up marks entry
        // 2. With 200 draws, an entry left unset points to a direction that cannot come up, not to
        // bad luck.
        quadrants[(v.x > 0 ? 1 : 0) + (v.y > 0 ? 2 : 0)] = true;
    }
    for (bool seen : quadrants) EXPECT_TRUE(seen);

    const Vec2 v = ball->getPhysicsBody()->getVelocity();
    ball->isStop();
    // Stopping clears the body's velocity, yet start has to bring back exactly the one saved
    // above, hence the comparison without a tolerance.
    EXPECT_EQ(ball->getPhysicsBody()->getVelocity(), Vec2::ZERO);
    ball->start();
    EXPECT_EQ(ball->getPhysicsBody()->getVelocity(), v);
}

TEST_F(Arena, ABallsCircleFillsItsPictureAndIgnoresGravity) {
    Ball* ball = addBall(boardCentre());
    eng::PhysicsBody* body = ball->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FALSE(body->isGravityEnabled());
    auto* circle = dynamic_cast<eng::PhysicsShapeCircle*>(body->getShape(0));
    ASSERT_NE(circle, nullptr);
    // The bounding box includes the node's scale, so it is compared with the scaled radius and not
    // the shape's unscaled one.
    EXPECT_NEAR(circle->getScaledRadius(), ball->getBoundingBox().size.width / 2, 1e-3);
    EXPECT_EQ(circle->getFriction(), 0);
    EXPECT_EQ(circle->getRestitution(), 1);
    EXPECT_EQ(circle->getDensity(), 10);
}

// ---- walls --------------------------------------------------------------------------------------

void expectEveryWallFrictionlessAndElastic(const std::vector<eng::PhysicsShape*>& shapes) {
    // An empty list would pass, so callers assert the number of shapes first.
    for (const eng::PhysicsShape* s : shapes) {
        EXPECT_EQ(s->getFriction(), 0);
        EXPECT_EQ(s->getRestitution(), 1);
    }
}

TEST_F(Arena, TheEdgeBodyFollowsTheOutline) {
    ASSERT_NE(field->_edgeBody, nullptr);
    EXPECT_EQ(field->_edgeHolder->getPhysicsBody(), field->_edgeBody);
    ASSERT_EQ(edgeShapes().size(), 1u);
    auto* polygon = dynamic_cast<eng::PhysicsShapeEdgePolygon*>(edgeShapes()[0]);
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->getPointsCount(), 4);
    // Corners must match in order as well as in place, since the polygon is built along the
    // outline.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(polygon->getPoints()[static_cast<std::size_t>(i)], field->_outline[static_cast<std::size_t>(i)]._point);
    expectEveryWallFrictionlessAndElastic(edgeShapes());
}

TEST_F(Arena, AnOutlineOfMoreThanFiveHundredCornersGetsEveryWall) {
    // A staircase of 301 steps: 604 corners.
    VertexList stairs;
    const int steps = 301;
    stairs.emplace_back(Vec2(0, 0));
    // Each step adds a corner one to the right, then one above it: i = 0 gives (1, 0) and (1, 1).
    // With the start and the closing top-left corner that makes 1 + 2 × 301 + 1 = 604.
    for (int i = 0; i < steps; ++i) {
        stairs.emplace_back(Vec2(static_cast<float>(i + 1), static_cast<float>(i)));
        stairs.emplace_back(Vec2(static_cast<float>(i + 1), static_cast<float>(i + 1)));
    }
    stairs.emplace_back(Vec2(0, static_cast<float>(steps)));
    field->_outline = stairs;
    // reInitEdges builds from _outline, so the new outline has to be in place first.
    field->reInitEdges();
    ASSERT_EQ(edgeShapes().size(), 1u);
    auto* polygon = dynamic_cast<eng::PhysicsShapeEdgePolygon*>(edgeShapes()[0]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->getPointsCount(), static_cast<int>(stairs.size()));
    EXPECT_EQ(polygon->getPoints().back(), stairs.back()._point);
    EXPECT_EQ(field->_edgeHolder->getPhysicsBody(), field->_edgeBody);
    expectEveryWallFrictionlessAndElastic(edgeShapes());
}

TEST_F(Arena, ACutAddsWallsToTheSidesOfTheLevelOneSquare) {
    const Vec2 c0 = field->_boardCorners[0], c1 = field->_boardCorners[1], c2 = field->_boardCorners[2],
               c3 = field->_boardCorners[3];
    // Off-centre by different amounts in x and y, so the distances to the four sides differ and a
    // wall drawn to the wrong side cannot match by symmetry.
    const Vec2 p = boardCentre() + Vec2(-30, 40);
    struct Case {
        int kind;
        std::vector<std::pair<Vec2, Vec2>> walls;
    };
    // A corner cut adds two walls from p, one to each side that meets at that corner; a straight
    // cut adds one wall from side to side. Endpoints are listed in the order the code must produce
    // them, as they are compared as A and B.
    const Case cases[] = {
        {KIND_LOWER_LEFT, {{p, {c0.x, p.y}}, {p, {p.x, c0.y}}}},
        {KIND_LOWER_RIGHT, {{p, {p.x, c1.y}}, {p, {c1.x, p.y}}}},
        {KIND_UPPER_RIGHT, {{p, {c2.x, p.y}}, {p, {p.x, c2.y}}}},
        {KIND_UPPER_LEFT, {{p, {p.x, c3.y}}, {p, {c3.x, p.y}}}},
        {KIND_HORIZONTAL, {{{c1.x, p.y}, {c0.x, p.y}}}},
        {KIND_VERTICAL, {{{p.x, c0.y}, {p.x, c3.y}}}},
    };
    for (const Case& c : cases) {
        // Drops the walls of the previous case, so shape 0 is the outline again and the cut's
        // walls start at index 1.
        field->reInitEdges();
        field->addSegment(p, slicerOfKind(c.kind, p));
        const std::vector<eng::PhysicsShape*> shapes = edgeShapes();
        ASSERT_EQ(shapes.size(), 1 + c.walls.size()) << "kind " << c.kind;
        for (std::size_t i = 0; i < c.walls.size(); ++i) {
            auto* wall = dynamic_cast<eng::PhysicsShapeEdgeSegment*>(shapes[i + 1]);
            ASSERT_NE(wall, nullptr);
            EXPECT_EQ(wall->getPointA(), c.walls[i].first) << "kind " << c.kind << " wall " << i;
            EXPECT_EQ(wall->getPointB(), c.walls[i].second) << "kind " << c.kind << " wall " << i;
        }
        expectEveryWallFrictionlessAndElastic(shapes);
    }
}

TEST_F(Arena, ALevelChangeDropsEveryWallThenTheNextLevelRebuildsThem) {
    field->addSegment(boardCentre(), slicerOfKind(KIND_HORIZONTAL, boardCentre()));
    // Removes the outline's own polygon along with the cut's wall, leaving the body without shapes
    // until initPhySics.
    field->destoryPreEdge();
    EXPECT_TRUE(edgeShapes().empty());
    // Added before initPhySics, which has to pass the new level on to balls already in play.
    Ball* ball = addBall(boardCentre());
    field->initPhySics();
    EXPECT_EQ(store()->_level, 2);
    EXPECT_EQ(field->_levelLabel->getString(), "2");
    EXPECT_EQ(ball->_runLevel, 2);
    EXPECT_EQ(edgeShapes().size(), 1u);
}

// ---- balls on the board ------------------------------------------------------------------------

TEST_F(Arena, ABallOffTheBoardComesBackAboveTheBottomWithItsLivesAndSize) {
    Ball* ball = addBall(boardCentre());
    ball->setLife(2);
    ball->setScale(0.44f);
    ball->setPosition(field->_boardCorners[0] - Vec2(10, 10));
    field->isAreaConatinBall();
    ASSERT_EQ(field->_balls.size(), 1u);
    // Fetched from _balls again, because putting a ball back may replace the object; the old
    // pointer is not used after the call.
    Ball* back = field->_balls[0];
    EXPECT_EQ(back->getPosition(), field->_bottomPoint + Vec2(0, 20));
    EXPECT_EQ(back->getLife(), 2);
    EXPECT_FLOAT_EQ(back->getScale(), 0.44f);
    EXPECT_EQ(back->getParent(), field);
    // Its circle is the shrunk ball's.
    auto* circle = dynamic_cast<eng::PhysicsShapeCircle*>(back->getPhysicsBody()->getShape(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->getScaledRadius(), back->getBoundingBox().size.width / 2, 1e-3);
}

// A level whose piece ended with a sliver along its bottom (an L of a 1.2-point strip and a
// narrow column, the shape an autoplayed game reached at level 37): 20 points above the bottom
// point is off the board, and a ball put there flew off the screen for good.
TEST_F(Arena, ABallPutBackOnAPieceWithASliverAtItsFootLandsOnTheBoard) {
    field->_outline.clear();
    for (Vec2 p : {Vec2(71.2f, 344.5f), Vec2(678.8f, 344.5f), Vec2(678.8f, 989.5f), Vec2(660.6f, 989.5f),
                   Vec2(660.6f, 422.3f), Vec2(413.2f, 422.3f), Vec2(413.2f, 345.7f), Vec2(71.2f, 345.7f)})
        field->_outline.emplace_back(p);
    // The outline was replaced by hand, so this has to run before _bottomPoint is read.
    field->settingEdgeCenter();
    ASSERT_FALSE(field->rectContainPoint(field->_bottomPoint + Vec2(0, 20)));
    // Off the board: above the block that ends at y = 422.3 and left of the column that starts at
    // x = 660.6.
    addBall(Vec2(510, 455));
    field->isAreaConatinBall();
    ASSERT_EQ(field->_balls.size(), 1u);
    const Vec2 back = field->_balls[0]->getPosition();
    EXPECT_TRUE(field->rectContainPoint(back)) << back.x << ", " << back.y;
}

// The piece an autoplayed Classic game reached at level 6: a column 16.4 points wide under a
// head 80 wide. 20 points above the bottom point is on the board, in the column, and a ball
// twice as wide as the column, relaunched there, was pushed out through its side and flew off
// the board.
class NarrowColumn : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        field->_outline.clear();
        for (Vec2 p : {Vec2(349.199f, 960.493f), Vec2(349.199f, 344.5f), Vec2(365.626f, 344.5f),
                       Vec2(365.626f, 911.213f), Vec2(383.007f, 911.213f), Vec2(383.007f, 950.446f),
                       Vec2(414.905f, 950.446f), Vec2(414.905f, 989.5f), Vec2(335.095f, 989.5f),
                       Vec2(335.095f, 960.493f)})
            field->_outline.emplace_back(p);
        // Order matters: first the values derived from the new outline, then the walls. Without
        // the rebuild the ball would still bounce inside the level-one square.
        field->settingEdgeCenter();
        field->reInitEdges();
        world = director()->getRunningScene()->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
        world->setGravity(Vec2(0, -500));
        // The tests step the world themselves, so simulated time does not depend on the running
        // scene.
        world->setAutoStep(false);
        store()->_level = 6;
    }
    Ball* shrunkBallAt(const Vec2& at) {
        Ball* ball = addBall(at);
        ball->setLife(2);
        // At scale 0.1 a ball is 10 points wide, so at 0.33 it is about 33, twice the column's
        // 16.4.
        ball->setScale(0.33f);
        return ball;
    }
    // Relaunches the only ball as a level starts and follows it for two seconds.
    void expectTheBallStaysOnTheBoard() {
        ASSERT_EQ(field->_balls.size(), 1u);
        Ball* ball = field->_balls[0];
        ball->_runLevel = 6;
        ball->isRun();
        // 120 frames of three 1/180 s steps are two seconds; the ball's centre is checked once a
        // frame.
        for (int frame = 0; frame < 120; ++frame) {
            for (int i = 0; i < 3; ++i) world->step(1.0f / 180);
            const Vec2 at = ball->getPosition();
            ASSERT_TRUE(field->rectContainPoint(at)) << "frame " << frame << " at " << at.x << ", " << at.y;
        }
    }
    eng::PhysicsWorld* world = nullptr;
};

TEST_F(NarrowColumn, ABallPutBackComesBackWhereItFits) {
    // Shows that the usual spot passes the containment test, so only a check for room around the
    // ball can move it into the head.
    ASSERT_TRUE(field->rectContainPoint(field->_bottomPoint + Vec2(0, 20)));
    shrunkBallAt(Vec2(600, 600));
    field->isAreaConatinBall();
    ASSERT_EQ(field->_balls.size(), 1u);
    Ball* back = field->_balls[0];
    EXPECT_EQ(back->getLife(), 2);
    EXPECT_FLOAT_EQ(back->getScale(), 0.33f);
    EXPECT_GT(back->getPositionY(), 911.213f) << "in the head, above the column";
    expectTheBallStaysOnTheBoard();
}

TEST_F(NarrowColumn, ABallLeftInTheColumnByTheZoomIsPutBackWhereItFits) {
    // The middle of the column: (349.199 + 365.626) / 2 is about 357.4. The centre is on the board
    // while the ball overlaps both sides.
    Ball* ball = shrunkBallAt(Vec2(357.4f, 550));
    ASSERT_TRUE(field->rectContainPoint(ball->getPosition()));
    field->isAreaConatinBall();
    ASSERT_EQ(field->_balls.size(), 1u);
    EXPECT_GT(field->_balls[0]->getPositionY(), 911.213f);
    expectTheBallStaysOnTheBoard();
}

TEST_F(NarrowColumn, ASmallBallInTheColumnStaysWhereItIs) {
    Ball* ball = addBall(Vec2(357.4f, 550));
    ball->setScale(0.1f);  // 10 points wide, in a column of 16.4
    field->isAreaConatinBall();
    ASSERT_EQ(field->_balls.size(), 1u);
    // The same pointer shows that the ball was kept and not replaced by a copy.
    EXPECT_EQ(field->_balls[0], ball);
}

TEST_F(Arena, ABallOnTheBoardStaysWhereItIs) {
    Ball* ball = addBall(boardCentre());
    field->isAreaConatinBall();
    ASSERT_EQ(field->_balls.size(), 1u);
    EXPECT_EQ(field->_balls[0], ball);
}

// A level-80 ball 4 points above a cut's line as its wall goes up, falling at 3,200 points a
// second (18 points a physics step): it went through the new wall and off the board.
TEST_F(Arena, AFastBallTouchingACutsWallAsItGoesUpBouncesOffIt) {
    eng::PhysicsWorld* world = director()->getRunningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    world->setGravity(Vec2(0, -500));
    world->setAutoStep(false);
    const Vec2 p = boardCentre();
    Ball* ball = addBall(p + Vec2(60, 4));
    // The product, about 870000, is the Classic one for level 80. One step moves the ball 3198 /
    // 180, about 17.8 points, so without a bounce its centre would go from 4 above the line to
    // almost 14 below.
    ball->getPhysicsBody()->setVelocity(Vec2(-272, -3198));
    // Added once the ball is moving and already overlaps the line, which is the situation under
    // test.
    field->addSegment(p, slicerOfKind(KIND_HORIZONTAL, p));
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 3; ++i) world->step(1.0f / 180);
        EXPECT_GT(ball->getPositionY(), p.y) << "frame " << frame;
    }
    EXPECT_GT(ball->getPhysicsBody()->getVelocity().y, 0);
}

TEST_F(Arena, ABallBouncesInsideItsWallsForAMinute) {
    eng::PhysicsWorld* world = director()->getRunningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    world->setGravity(Vec2(0, -500));
    world->setAutoStep(false);
    // A horizontal cut through the middle, its wall added as at the end of a cut.
    const Vec2 p = boardCentre();
    field->addSegment(p, slicerOfKind(KIND_HORIZONTAL, p));
    Ball* ball = addBall(p + Vec2(0, -100));
    // Taken from the launch addBall gave, as the reference for the speed check at the end.
    const float speed = ball->_velocity.length();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Three steps for each of 3600 frames make 10800 steps, or 60 seconds.
        for (int i = 0; i < 3; ++i) world->step(1.0f / 180);
        const Vec2 at = ball->getPosition();
        ASSERT_GT(at.x, field->_boardCorners[0].x) << "frame " << frame;
        ASSERT_LT(at.x, field->_boardCorners[1].x) << "frame " << frame;
        ASSERT_GT(at.y, field->_boardCorners[0].y) << "frame " << frame;
        ASSERT_LT(at.y, p.y) << "below the cut, frame " << frame;
    }
    // No wall takes speed.
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().length(), speed, speed * 0.02f);
}

TEST_F(Arena, BallZeroFollowsTheZoom) {
    Ball* ball = addBall(boardCentre());
    // With the ball at rest and the world not stepping, any movement can come only from ballRun.
    ball->getPhysicsBody()->setVelocity(Vec2::ZERO);
    director()->getRunningScene()->getPhysicsWorld()->setAutoStep(false);
    const Vec2 from = ball->getPosition();
    // The argument is an offset from where the ball is, not a target; the move has to be over
    // within the 0.7 seconds run next.
    field->ballRun(Vec2(30, -60));
    runSeconds(0.7f);
    EXPECT_NEAR(ball->getPositionX(), from.x + 30, 1e-3);
    EXPECT_NEAR(ball->getPositionY(), from.y - 60, 1e-3);
}

} // namespace
