#pragma once
// A rigid body attached to one node. The game never sees the physics library.
//
// The body sits at the node's anchor point in scene space; its shapes are placed by the node's
// transform (position, scale and rotation, including its parents'), so a shrunk ball has a
// smaller circle and an edge body follows its node. After each step a dynamic body's node
// takes the body's position; moving the node by hand or by an action moves the body with it
// (its velocity is kept). Bodies do not rotate under physics: the node's rotation is the
// body's.
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/NodeBody.h"

namespace eng {

class Node;
class Scene;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};
inline constexpr PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT{0.1f, 0.5f, 0.5f};

class PhysicsShape;  // one shape of a body: see PhysicsShape.h

class PhysicsBody : public NodeBody {
public:
    // A dynamic body with no shapes yet.
    static PhysicsBody* create();
    // A static body with one edge-polygon shape: a closed loop of edges through the points,
    // in the node's space. border is the walls' full thickness.
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    // A static body with one edge-segment shape.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    // A dynamic circle centred on the node's anchor (plus offset).
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);

    // --- shapes ---
    // Adds (retains) the shape, taking it off any body it was on; returns it.
    PhysicsShape* addShape(PhysicsShape* shape);
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const std::vector<PhysicsShape*>& getShapes() const;
    // The shape at index, or null when there is none.
    PhysicsShape* getShape(int index) const;

    // --- motion ---
    // A static body never moves under physics; a dynamic one does.
    void setDynamic(bool dynamic);
    bool isDynamic() const;
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const;
    // Kept while the body is static and applied when it becomes dynamic.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // The body's mass: set, or the sum of its shapes' masses. A mass of 0 or less is ignored.
    // A dynamic body whose shapes have no mass at all moves as if it weighed 1.
    void setMass(float mass);
    float getMass() const;
    // Scene-space position of the body. A node's body is placed by its node; setPosition is
    // for bodies without a node (and is undone by the node's next move otherwise).
    Vec2 getPosition() const;
    void setPosition(const Vec2& position);

    PhysicsWorld* getWorld() const;
    Node* getNode() const override { return _node; }

    // --- called by Node ---
    void onAttached(Node* node) override;
    void onDetached() override;
    void onNodeEnteredScene(Scene* scene) override;
    void onNodeExitedScene() override;
    void onNodeTransformChanged() override;

    ~PhysicsBody() override;

    struct Impl;
    Impl& impl() const { return *_impl; }

private:
    explicit PhysicsBody(bool dynamic);
    Node* _node = nullptr;
    std::unique_ptr<Impl> _impl;
    friend class PhysicsWorld;
};

} // namespace eng
