// Bodies on nodes: a node takes its body's position after a step, a node moved by hand or by an
// action carries its body, shapes follow the node's scale and transform, and bodies join and
// leave the scene's world with their nodes.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsTestBodies.h"

using namespace eng;
using testing_support::kBouncy;
using testing_support::kStep;

namespace {

class PhysicsNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = PhysicsWorld::createScene();
        world = scene->getPhysicsWorld();
        world->setAutoStep(false);  // the tests step it themselves
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        ASSERT_EQ(director->getRunningScene(), scene);
    }
    void TearDown() override {
        director->reset();
        AutoreleasePool::instance().drain();
    }
    // A ball node with a gravity-free bouncy circle, child of parent.
    Node* addBall(Node* parent, Vec2 position, Vec2 velocity, float radius = 10) {
        Node* ball = Node::create();
        ball->setPosition(position);
        PhysicsBody* body = PhysicsBody::createCircle(radius, kBouncy);
        body->setGravityEnable(false);
        body->setVelocity(velocity);
        ball->setPhysicsBody(body);
        parent->addChild(ball);
        return ball;
    }
    // The largest x the ball reaches in a second of running right into a wall, looked at in
    // steps so short (1/3600 s) that it sinks into the wall by less than a tenth of a point.
    float furthestX(Node* ball) {
        float most = ball->getPhysicsBody()->getPosition().x;
        for (int i = 0; i < 3600; ++i) {
            world->step(1.0f / 3600);
            most = std::max(most, ball->getPhysicsBody()->getPosition().x);
        }
        return most;
    }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

} // namespace

TEST_F(PhysicsNodeTest, AfterAStepTheNodeTakesItsBodysPositionInItsParentsSpace) {
    Node* layer = Node::create();
    layer->setPosition(100, 50);
    scene->addChild(layer);
    Node* ball = addBall(layer, Vec2(10, 10), Vec2(60, -30));
    EXPECT_EQ(ball->getPhysicsBody()->getPosition(), Vec2(110, 60));

    for (int i = 0; i < 90; ++i) world->step(kStep);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().x, 140, 1e-3);
    EXPECT_NEAR(ball->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(ball->getPositionY(), -5, 1e-3);
}

TEST_F(PhysicsNodeTest, ANodeMovedByHandOrByAnActionCarriesItsBodyAndKeepsItsVelocity) {
    Node* ball = addBall(scene, Vec2(0, 0), Vec2(0, 90));
    ball->setPosition(300, 400);
    EXPECT_EQ(ball->getPhysicsBody()->getPosition(), Vec2(300, 400));
    EXPECT_EQ(ball->getPhysicsBody()->getVelocity(), Vec2(0, 90));

    ball->getPhysicsBody()->setVelocity(Vec2(0, 0));
    ball->runAction(MoveBy::create(0.5f, Vec2(-120, 60)));
    for (int i = 0; i < 40; ++i) director->mainLoop(1.0f / 60);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().x, 180, 1e-3);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().y, 460, 1e-3);
}

TEST_F(PhysicsNodeTest, AShrunkBallHasASmallerCircleAndGoesCloserToTheWall) {
    Node* walls = Node::create();
    walls->setPhysicsBody(PhysicsBody::createEdgeSegment(Vec2(200, -100), Vec2(200, 100), kBouncy, 1.0f));
    scene->addChild(walls);
    Node* ball = addBall(scene, Vec2(100, 0), Vec2(300, 0));
    ball->setScale(0.5f);
    auto* circle = static_cast<PhysicsShapeCircle*>(ball->getPhysicsBody()->getShape(0));
    EXPECT_FLOAT_EQ(circle->getScaledRadius(), 5);
    // The centre turns back one radius (5) and half the wall (0.5) before the wall.
    EXPECT_NEAR(furthestX(ball), 200 - 5.5f, 0.2f);
    EXPECT_LT(ball->getPhysicsBody()->getVelocity().x, 0);

    ball->setScale(1);
    EXPECT_FLOAT_EQ(circle->getScaledRadius(), 10);
}

struct PlacedWall {
    const char* name;
    Vec2 position;
    float scale, rotation;
    float expectedTurn;  // where a ball of radius 10 coming from the left turns back
};

TEST_F(PhysicsNodeTest, EdgeShapesLiveInTheirNodesSpace) {
    // A segment from (0, -50) to (0, 50) in the node's space; the ball runs along y = 0.
    const PlacedWall cases[] = {
        {"moved", Vec2(150, 0), 1, 0, 150 - 10.5f},
        {"scaled", Vec2(150, 0), 3, 0, 150 - 10 - 1.5f},
        // Turned a quarter clockwise the wall lies along y = 0 to the right of x = 150 - 50
        // (a scale of 1): the ball meets its end cap.
        {"turned", Vec2(150, 0), 1, 90, 100 - 10.5f},
    };
    for (const PlacedWall& c : cases) {
        SCOPED_TRACE(c.name);
        Node* wall = Node::create();
        wall->setPosition(c.position);
        wall->setScale(c.scale);
        wall->setRotation(c.rotation);
        wall->setPhysicsBody(PhysicsBody::createEdgeSegment(Vec2(0, -50), Vec2(0, 50), kBouncy, 1.0f));
        scene->addChild(wall);
        Node* ball = addBall(scene, Vec2(0, 0), Vec2(300, 0));
        EXPECT_NEAR(furthestX(ball), c.expectedTurn, 0.2f);
        wall->removeFromParent();
        ball->removeFromParent();
    }
}

TEST_F(PhysicsNodeTest, AnEdgeBodyMovedWithItsNodeMovesItsWalls) {
    Node* holder = Node::create();
    holder->setPhysicsBody(PhysicsBody::createEdgeSegment(Vec2(0, -50), Vec2(0, 50), kBouncy, 1.0f));
    scene->addChild(holder);
    holder->setPosition(250, 0);  // after it joined the world
    Node* ball = addBall(scene, Vec2(0, 0), Vec2(600, 0));
    EXPECT_NEAR(furthestX(ball), 250 - 10.5f, 0.2f);
}

TEST_F(PhysicsNodeTest, BodiesJoinAndLeaveTheWorldWithTheirNodes) {
    Node* ball = addBall(scene, Vec2(0, 0), Vec2(10, 0));
    PhysicsBody* body = ball->getPhysicsBody();
    EXPECT_EQ(body->getWorld(), world);

    RefPtr<Node> keep(ball);
    ball->removeFromParentAndCleanup(false);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getBodies().empty());
    scene->addChild(ball);
    EXPECT_EQ(body->getWorld(), world);

    // Taking the body off its node takes it out of the world; the node then stays put.
    RefPtr<PhysicsBody> keepBody(body);
    ball->setPhysicsBody(nullptr);
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    Vec2 before = ball->getPosition();
    world->step(1);
    EXPECT_EQ(ball->getPosition(), before);
}

TEST_F(PhysicsNodeTest, ABodyGivenToANodeAlreadyInTheSceneJoinsAtOnceAndAReplacedBodyLeaves) {
    Node* holder = Node::create();
    scene->addChild(holder);
    PhysicsBody* first = PhysicsBody::createEdgeSegment(Vec2(0, 0), Vec2(10, 0));
    holder->setPhysicsBody(first);
    EXPECT_EQ(first->getWorld(), world);
    RefPtr<PhysicsBody> keepFirst(first);
    PhysicsBody* second = PhysicsBody::createEdgeSegment(Vec2(0, 0), Vec2(0, 10));
    holder->setPhysicsBody(second);
    EXPECT_EQ(first->getWorld(), nullptr);
    EXPECT_EQ(second->getWorld(), world);
    EXPECT_EQ(world->getBodies().size(), 1u);
}

TEST(PhysicsScene, TheDirectorStepsTheRunningScenesWorldUnlessItsAutoStepIsOff) {
    Director* director = Director::getInstance();
    Scene* scene = PhysicsWorld::createScene();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    ASSERT_EQ(director->getRunningScene(), scene);

    Node* ball = Node::create();
    PhysicsBody* body = PhysicsBody::createCircle(10);
    body->setGravityEnable(false);
    body->setVelocity(Vec2(60, 0));
    ball->setPhysicsBody(body);
    scene->addChild(ball);

    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);
    EXPECT_NEAR(ball->getPositionX(), 60, 1e-2);

    scene->getPhysicsWorld()->setAutoStep(false);
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);
    EXPECT_NEAR(ball->getPositionX(), 60, 1e-2);
    scene->getPhysicsWorld()->step(0.5f);
    EXPECT_NEAR(ball->getPositionX(), 90, 1e-2);
    director->reset();
    AutoreleasePool::instance().drain();
}
