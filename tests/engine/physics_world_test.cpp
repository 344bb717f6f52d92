// The physics world on its own: walls, balls, materials, mass, gravity and the sub-divided step
// that keeps fast balls inside their walls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsTestBodies.h"

using namespace eng;
using testing_support::kBouncy;
using testing_support::kStep;

namespace {

// Bodies made with create() wait in the autorelease pool until a frame ends; here a test does.
class DrainThePoolAfterEachTest : public ::testing::EmptyTestEventListener {
    // This runs once the test body has returned, when a world declared in it is already gone. Raw
    // pointers from addBox and addBall therefore stay valid through a whole test, even after
    // removeBody.
    void OnTestEnd(const ::testing::TestInfo&) override { AutoreleasePool::instance().drain(); }
};
// The constant exists only so that its initializer appends the listener before main runs the
// tests. Google Test takes ownership of the appended listener, so nothing here deletes it.
const bool kPoolDrained = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainThePoolAfterEachTest);
    return true;
}();

// The board's walls: the level-1 square of a 750-wide screen.
constexpr float kLeft = 105, kRight = 645, kBottom = 397, kTop = 937;

enum class WallKind { EdgePolygon, SegmentsAddedOneByOne };

// A static body whose walls are one point thick, retained by the world.
PhysicsBody* addBox(PhysicsWorld& world, WallKind kind, const PhysicsMaterial& material = kBouncy) {
    // The corners run anticlockwise from the bottom left, and neighbours in the array share a
    // side. Both kinds of wall below rely on that order.
    const Vec2 corners[] = {{kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}};
    PhysicsBody* body = nullptr;
    if (kind == WallKind::EdgePolygon) {
        body = PhysicsBody::createEdgePolygon(corners, 4, material, 1.0f);
    } else {
        body = PhysicsBody::createEdgeSegment(corners[0], corners[1], material, 1.0f);
        // The first side came with the body, so this starts at corner 1. The modulo closes the
        // box: for i = 3 the segment runs from corners[3] back to corners[0].
        for (int i = 1; i < 4; ++i) body->addShape(PhysicsShapeEdgeSegment::create(corners[i], corners[(i + 1) % 4], material, 1.0f));
    }
    world.addBody(body);
    return body;
}

PhysicsBody* addBall(PhysicsWorld& world, Vec2 position, Vec2 velocity, float radius = 10,
                     const PhysicsMaterial& material = kBouncy) {
    PhysicsBody* ball = PhysicsBody::createCircle(radius, material);
    // Gravity is off for each ball made here, so a test about falling has to switch it on again.
    ball->setGravityEnable(false);
    ball->setPosition(position);
    ball->setVelocity(velocity);
    world.addBody(ball);
    return ball;
}

bool inside(Vec2 p, float margin = 0) {
    // The test is on the ball's centre, not its rim. With a margin of 5 the centre must have x
    // between 110 and 640, both ends excluded.
    return p.x > kLeft + margin && p.x < kRight - margin && p.y > kBottom + margin && p.y < kTop - margin;
}

// |vx · vy| = level × 10,000 + 70,000 at every launch.
Vec2 launchVelocity(int level, float vx) { return {vx, (level * 10000.0f + 70000.0f) / vx}; }

} // namespace

struct FastBallCase {
    // This becomes the suffix of the generated test's name, so it must be unique in the suite and
    // hold only characters that Google Test accepts.
    const char* name;
    WallKind walls;
    int level;
    float vx;
};

class FastBall : public ::testing::TestWithParam<FastBallCase> {};

TEST_P(FastBall, StaysInsideOnePointWallsAndKeepsItsSpeedFor100000Steps) {
    const FastBallCase& c = GetParam();
    PhysicsWorld world(nullptr);
    world.setGravity(Vec2(0, -500));  // the play scenes' gravity, which balls ignore
    addBox(world, c.walls);
    // Level 500 with vx = 200 gives vy = 5,070,000 / 200 = 25,350, far faster than level 1 with vx
    // = 800, where vy is 100. A negative vx turns vy negative too, so that ball starts down and to
    // the left.
    const Vec2 v0 = launchVelocity(c.level, c.vx);
    PhysicsBody* ball = addBall(world, Vec2(300, 600), v0);
    const float speed0 = v0.length();

    float worstSpeedError = 0;
    for (int i = 0; i < 100000; ++i) {
        world.step(kStep);
        const Vec2 p = ball->getPosition();
        // A ball may sink into a wall by less than half its radius before it is pushed back.
        ASSERT_TRUE(inside(p, 5)) << "step " << i << " at (" << p.x << ", " << p.y << ")";
        // The largest error of the whole run is kept, relative to the launch speed, so a loss or
        // gain that later evens out still counts.
        worstSpeedError = std::max(worstSpeedError, std::fabs(ball->getVelocity().length() - speed0) / speed0);
    }
    EXPECT_LT(worstSpeedError, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FastBall,
                         ::testing::Values(FastBallCase{"Level1Polygon", WallKind::EdgePolygon, 1, 800},
                                           FastBallCase{"Level500SlowSideways", WallKind::EdgePolygon, 500, 200},
                                           FastBallCase{"Level500Segments", WallKind::SegmentsAddedOneByOne, 500, -200},
                                           FastBallCase{"Level500FastSideways", WallKind::SegmentsAddedOneByOne, 500, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsStep, WithoutSubdivisionTheSameBallPassesThroughTheWall) {
    // The check on the case above: a plain step really does lose this ball.
    PhysicsWorld world(nullptr);
    // A limit this loose leaves the step undivided. The gravity test's 180 steps to a second put
    // kStep at about 1/180 s, so this ball jumps some 141 points at once, enough to clear a
    // one-point wall without ever touching it.
    world.setSubstepFraction(1000);
    addBox(world, WallKind::EdgePolygon);
    PhysicsBody* ball = addBall(world, Vec2(300, 600), launchVelocity(500, 200));
    bool escaped = false;
    for (int i = 0; i < 1000 && !escaped; ++i) {
        world.step(kStep);
        escaped = !inside(ball->getPosition());
    }
    EXPECT_TRUE(escaped);
}

TEST(PhysicsStep, NoBallMovesMoreThanHalfItsRadiusPerInternalStep) {
    struct Case { float radius, speed, dt; };
    // The first case moves about 141 points in a step against a limit of 5, which takes 29
    // internal steps. The third moves 1.7 against a limit of 10 and the last does not move, so one
    // is enough for each.
    for (Case c : {Case{10, 25351, kStep}, Case{4.4f, 800, kStep}, Case{20, 100, 1.0f / 60}, Case{10, 0, kStep}}) {
        PhysicsWorld world(nullptr);
        addBall(world, Vec2(0, 0), Vec2(c.speed, 0), c.radius);
        // A quarter of the speed and twice the radius make this ball's need an eighth of the
        // other's, so the count must come from the more demanding ball.
        addBall(world, Vec2(100, 0), Vec2(c.speed / 4, 0), c.radius * 2);  // a slower one sets no pace
        world.step(c.dt);
        const int n = world.getLastSubstepCount();
        EXPECT_LE(c.speed * c.dt / n, 0.5f * c.radius + 1e-4f) << c.radius << " " << c.speed;
        // One internal step fewer must break the limit, which proves that n is the smallest count
        // that works. With n = 1 there is no smaller count, and the division would be by zero.
        if (n > 1) {
            EXPECT_GT(c.speed * c.dt / (n - 1), 0.5f * c.radius - 1e-4f) << "more internal steps than needed";
        }
    }
}

TEST(PhysicsStep, TheSameWorldSteppedTheSameWayEndsInTheSamePlace) {
    Vec2 ends[2];
    for (Vec2& end : ends) {
        // Each round builds its own world and bodies, so nothing carries over from the first run
        // to the second.
        PhysicsWorld world(nullptr);
        addBox(world, WallKind::EdgePolygon);
        PhysicsBody* a = addBall(world, Vec2(300, 600), launchVelocity(300, 350));
        addBall(world, Vec2(500, 500), launchVelocity(12, -420));  // two balls that meet now and then
        for (int i = 0; i < 5000; ++i) world.step(kStep);
        end = a->getPosition();
    }
    EXPECT_EQ(ends[0], ends[1]);
}

TEST(PhysicsMaterials, BounceSpeedIsTheProductOfBothShapesRestitutions) {
    struct Case { float wall, ball, expectedFactor; };
    // A negative restitution means none: the ball stops at the wall.
    for (Case c : {Case{1, 1, 1}, Case{0.5f, 1, 0.5f}, Case{0.5f, 0.5f, 0.25f}, Case{-1, 1, 0}}) {
        PhysicsWorld world(nullptr);
        addBox(world, WallKind::EdgePolygon, PhysicsMaterial(0.1f, c.wall, 0));
        // The centre meets the wall at 645 - 10 - 0.5 = 634.5, which is 34.5 points or 0.115 s
        // away. In the rest of the 60 steps even a full-speed rebound covers only about 65 points,
        // so the left wall plays no part.
        PhysicsBody* ball = addBall(world, Vec2(600, 600), Vec2(300, 0), 10, PhysicsMaterial(1, c.ball, 0));
        for (int i = 0; i < 60; ++i) world.step(kStep);  // hits the right wall within 0.2 s
        EXPECT_NEAR(ball->getVelocity().x, -300 * c.expectedFactor, 0.5f) << c.wall << " x " << c.ball;
        EXPECT_NEAR(ball->getVelocity().y, 0, 1e-3f);
    }
}

TEST(PhysicsMaterials, ShapesStartWithTheDefaultMaterialAndKeepTheirOwn) {
    PhysicsBody* ball = PhysicsBody::createCircle(10);
    PhysicsShape* shape = ball->getShape(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->getDensity(), 0.1f);
    EXPECT_FLOAT_EQ(shape->getRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(shape->getFriction(), 0.5f);
    // An index past the end or below zero gives null instead of reading outside the list.
    EXPECT_EQ(ball->getShape(1), nullptr);
    EXPECT_EQ(ball->getShape(-1), nullptr);

    PhysicsBody* walls = PhysicsBody::createEdgeSegment(Vec2(0, 0), Vec2(10, 0));
    PhysicsShape* second = walls->addShape(PhysicsShapeEdgeSegment::create(Vec2(10, 0), Vec2(10, 10)));
    // Changing the second segment must leave the first at its default, which shows that the shapes
    // of one body do not share a material.
    second->setRestitution(1);
    second->setFriction(0);
    EXPECT_FLOAT_EQ(walls->getShape(0)->getRestitution(), 0.5f);
    EXPECT_EQ(walls->getShapes().size(), 2u);
}

TEST(PhysicsMass, DensityGivesTheMassAndAMassOfZeroOrLessIsIgnored) {
    PhysicsBody* ball = PhysicsBody::createCircle(10);
    PhysicsShape* shape = ball->getShape(0);
    shape->setDensity(10);
    // Mass is density times the circle's area: 10 × π × 10² is about 3141.6.
    const float fromDensity = 10 * 3.14159265f * 100;
    EXPECT_NEAR(shape->getMass(), fromDensity, 0.5f);
    shape->setMass(0);
    shape->setMass(-4);
    ball->setMass(0);
    EXPECT_NEAR(shape->getMass(), fromDensity, 0.5f);
    EXPECT_NEAR(ball->getMass(), fromDensity, 0.5f);
    // A positive mass replaces the one derived from density.
    ball->setMass(7);
    EXPECT_FLOAT_EQ(ball->getMass(), 7);
}

TEST(PhysicsMass, HeavierBallsPushLighterOnesHarder) {
    // Mass matters only where bodies meet: a heavy ball barely slows when it hits a light one.
    PhysicsWorld world(nullptr);
    PhysicsBody* heavy = addBall(world, Vec2(0, 0), Vec2(100, 0));
    PhysicsBody* light = addBall(world, Vec2(40, 0), Vec2(0, 0));
    // The rims start 20 points apart, so the balls meet after 0.2 s, within the 60 steps. A fully
    // elastic hit of 100 against 1 leaves the heavy ball at about 98 and sends the light one off
    // at about 198, so the bounds below leave room for solver error.
    heavy->getShape(0)->setMass(100);
    light->getShape(0)->setMass(1);
    for (int i = 0; i < 60; ++i) world.step(kStep);
    EXPECT_GT(heavy->getVelocity().x, 95);
    EXPECT_GT(light->getVelocity().x, 150);
}

TEST(PhysicsGravity, BodiesFallUnlessTheirGravityIsOff) {
    PhysicsWorld world(nullptr);
    world.setGravity(Vec2(0, -500));
    PhysicsBody* falling = addBall(world, Vec2(0, 0), Vec2(0, 0));
    falling->setGravityEnable(true);
    PhysicsBody* floating = addBall(world, Vec2(100, 0), Vec2(30, 0));
    for (int i = 0; i < 180; ++i) world.step(kStep);
    EXPECT_NEAR(falling->getVelocity().y, -500, 1);
    // Free fall at 500 for one second covers 250 points. The bound of 240 allows for the error of
    // moving in steps.
    EXPECT_LT(falling->getPosition().y, -240);
    EXPECT_EQ(floating->getVelocity(), Vec2(30, 0));
    EXPECT_NEAR(floating->getPosition().x, 130, 1e-3f);
}

TEST(PhysicsBodies, AStaticBodyStaysAndMovesOnceMadeDynamicWithTheVelocityItWasGiven) {
    PhysicsWorld world(nullptr);
    PhysicsBody* body = addBall(world, Vec2(0, 0), Vec2(0, 0));
    body->setDynamic(false);
    // The velocity is given while the body is static and must be remembered: after the switch, 60
    // × 0.5 s gives the 30 points expected below.
    body->setVelocity(Vec2(60, 0));
    world.step(0.5f);
    EXPECT_EQ(body->getPosition(), Vec2(0, 0));
    body->setDynamic(true);
    world.step(0.5f);
    EXPECT_NEAR(body->getPosition().x, 30, 1e-3f);
}

TEST(PhysicsBodies, WallsAddedOrRemovedDuringPlayTakeEffectAtOnce) {
    PhysicsWorld world(nullptr);
    PhysicsBody* walls = addBox(world, WallKind::EdgePolygon);
    PhysicsBody* ball = addBall(world, Vec2(300, 600), Vec2(600, 0));
    // A cut's wall across the ball's path, added to the live body.
    walls->addShape(PhysicsShapeEdgeSegment::create(Vec2(400, kBottom), Vec2(400, kTop), kBouncy, 3.0f));
    // The ball turns back near 400 - 10 - 1.5 = 388.5 after about 0.15 s. The third of a second
    // simulated here ends before it can reach the left wall, so its velocity is still negative.
    for (int i = 0; i < 60; ++i) world.step(kStep);
    EXPECT_LT(ball->getPosition().x, 400);
    EXPECT_LT(ball->getVelocity().x, 0);

    walls->removeAllShapes();
    EXPECT_TRUE(walls->getShapes().empty());
    // Two seconds at 600 carry the ball about 1200 points to the left, far past where the wall
    // stood.
    for (int i = 0; i < 360; ++i) world.step(kStep);
    EXPECT_LT(ball->getPosition().x, kLeft - 100);  // nothing holds it any more
}

TEST(PhysicsBodies, ABodyTakenOutOfTheWorldStopsMovingAndAWorldCanBeDestroyedBeforeItsBodies) {
    RefPtr<PhysicsBody> kept;
    {
        PhysicsWorld world(nullptr);
        PhysicsBody* ball = addBall(world, Vec2(0, 0), Vec2(10, 0));
        // This reference keeps the ball alive after the world lets go of it, so it can still be
        // examined once the world is destroyed.
        kept.reset(ball);
        world.step(1);
        world.removeBody(ball);
        EXPECT_EQ(ball->getWorld(), nullptr);
        world.step(1);
        EXPECT_NEAR(ball->getPosition().x, 10, 1e-3f);
        // The ball goes back in so that the world's destruction has a body to detach. Without
        // this, the null world checked below would only repeat the result of removeBody.
        world.addBody(ball);
    }
    EXPECT_EQ(kept->getWorld(), nullptr);
    EXPECT_EQ(kept->getShapes().size(), 1u);
}

TEST(PhysicsBodies, AVelocityOrPositionThatIsNotAFiniteNumberIsRefusedWithAWarning) {
    // Chipmunk would abort the whole game on one; a launch that divides by zero must not.
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    PhysicsWorld world(nullptr);
    PhysicsBody* ball = addBall(world, Vec2(5, 5), Vec2(30, 40));
    const float inf = std::numeric_limits<float>::infinity();
    // A float division by zero gives infinity here, as launchVelocity would for vx = 0. The whole
    // vector is refused, so the finite 200 is not taken either.
    ball->setVelocity(Vec2(200, 70000 / 0.0f));
    ball->setVelocity(Vec2(std::nanf(""), 0));
    ball->setPosition(Vec2(-inf, 0));
    world.step(1);
    // The sink writes to a local vector, so it must be removed before that vector goes out of
    // scope.
    setLogSink(nullptr);
    EXPECT_EQ(ball->getVelocity(), Vec2(30, 40));
    // The start of 5 plus one second at 30 gives 35, so neither the refused position nor the
    // refused velocities left a trace.
    EXPECT_NEAR(ball->getPosition().x, 35, 1e-3f);
    EXPECT_EQ(lines.size(), 3u);
}
