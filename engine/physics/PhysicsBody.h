#pragma once
// A rigid body attached to one node. The game never sees the physics library.
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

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

class PhysicsBody : public Ref {
public:
    // A static loop of edges through the points (closed), in the node's space.
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    // A dynamic circle centred on the node's anchor.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);

    // --- called by Node ---
    void onAttached(Node* node);
    void onDetached();
    void onNodeEnteredScene(Scene* scene);
    void onNodeExitedScene();
    // The node was moved, turned or scaled by hand or by an action.
    void onNodeTransformChanged();

    Node* getNode() const { return _node; }
    ~PhysicsBody() override;

private:
    PhysicsBody() = default;
    Node* _node = nullptr;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    friend class PhysicsWorld;
};

} // namespace eng
