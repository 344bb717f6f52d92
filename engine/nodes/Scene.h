#pragma once
// The root of a screen. A scene is positioned by its lower-left corner and is as large as
// the design area; it may own a physics world.
#include <memory>

#include "engine/nodes/Node.h"
#include "engine/nodes/SceneWorld.h"

namespace eng {

class PhysicsWorld;

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    ~Scene() override;

    // The scene owns its world from now on (a scene with physics: PhysicsWorld::createScene).
    // physics is the same object seen as the physics world, for getPhysicsWorld.
    void setWorld(std::unique_ptr<SceneWorld> world, PhysicsWorld* physics);
    // Null for a scene made without physics. The type is only named here: the scene never
    // uses it, and its callers include physics themselves.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }
    // The Director's step of the scene's world, once a frame after the scheduler.
    virtual void advanceWorld(float dt) {
        if (_world) _world->advanceFrame(dt);
    }

    std::string describe() const override { return "Scene"; }

private:
    std::unique_ptr<SceneWorld> _world;
    PhysicsWorld* _physicsWorld = nullptr;
};

} // namespace eng
