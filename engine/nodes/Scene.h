#pragma once
// The root of a screen. A scene is positioned by its lower-left corner and is as large as
// the design area; it may own a physics world.
#include <memory>

#include "engine/nodes/Node.h"
#include "engine/physics/PhysicsWorld.h"  // complete, so that scenes of the game can be destroyed

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    // A scene with a physics world that the Director steps every frame (unless told not to).
    static Scene* createWithPhysics();
    bool init() override;
    virtual bool initWithPhysics();
    ~Scene() override;

    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }

    std::string describe() const override { return "Scene"; }

protected:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

} // namespace eng
