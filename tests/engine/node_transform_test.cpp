#include <gtest/gtest.h>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class NodeTransform : public testing_support::EngineFixture {};

void expectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST_F(NodeTransform, ALayerIsPlacedByItsCornerButScaledAboutItsAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
    layer->setContentSize(Size(100, 50));
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), 10, 20, 100, 50);
    layer->setScale(2);
    // The centre stays where it was: (60, 45).
    expectRect(layer->getBoundingBox(), -40, -5, 200, 100);
    // Told to use its anchor, the same layer is centred on its position.
    layer->setIgnoreAnchorPointForPosition(false);
    expectRect(layer->getBoundingBox(), -90, -30, 200, 100);
}

TEST_F(NodeTransform, RotationIsClockwiseInDegrees) {
    Node* n = Node::create();
    n->setRotation(90);
    expectNear(n->convertToWorldSpace(Vec2(1, 0)), Vec2(0, -1));
    n->setRotation(30);
    expectNear(n->convertToWorldSpace(Vec2(0, 1)), Vec2(0.5f, 0.8660254f));
    // A 10 × 4 box turned a quarter is 4 wide and 10 high, turned about its anchor.
    n->setContentSize(Size(10, 4));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    n->setRotation(90);
    expectRect(n->getBoundingBox(), 98, 95, 4, 10);
}

TEST_F(NodeTransform, SkewShearsAlongEachAxis) {
    Node* n = Node::create();
    n->setSkewX(45);
    expectNear(n->convertToWorldSpace(Vec2(0, 1)), Vec2(1, 1));
    expectNear(n->convertToWorldSpace(Vec2(1, 0)), Vec2(1, 0));
    n->setSkewX(0);
    n->setSkewY(45);
    expectNear(n->convertToWorldSpace(Vec2(1, 0)), Vec2(1, 1));
}

TEST_F(NodeTransform, WorldAndNodeSpaceConvertBothWaysThroughParents) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setContentSize(Size(40, 20));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(100, 200);
    parent->setScale(2, 3);
    parent->setRotation(90);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(20, 10);  // the centre of the parent
    parent->addChild(child);

    // The child's anchor sits on the parent's anchor, which sits at (100, 200).
    expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 200));
    expectNear(child->convertToNodeSpaceAR(Vec2(100, 200)), Vec2::ZERO);
    // One point to the child's right is 2 (x scale) points down after the quarter turn.
    expectNear(child->convertToWorldSpaceAR(Vec2(1, 0)), Vec2(100, 198));
    const Vec2 p(37, -12);
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    // The parent's bounding box in the scene: 40 × 20 scaled to 80 × 60, turned: 60 × 80.
    expectRect(parent->getBoundingBox(), 70, 160, 60, 80);
}

TEST_F(NodeTransform, OpacityCascadesAndColourDoesNot) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B::RED);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

TEST_F(NodeTransform, ChildrenAreOrderedByZThenByArrival) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, a, c}));
    a->setLocalZOrder(1);  // unchanged z keeps its place
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, a, c}));
    b->setLocalZOrder(1);  // re-ordered: behind the others of its new z
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{a, c, b}));
}

} // namespace
