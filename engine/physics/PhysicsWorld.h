#pragma once
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/SceneWorld.h"

namespace eng {

class Scene;
class PhysicsBody;

// Owned by a scene made with PhysicsWorld::createScene(). Bodies of nodes in that scene join it
// when their node enters the scene and leave when it exits.
class PhysicsWorld : public SceneWorld {
public:
    // A scene with a physics world that the Director steps every frame (unless told not to);
    // null when the scene cannot be made.
    static Scene* createScene();

    // The scene that owns the world; a null scene makes a free-standing world whose bodies
    // are added by hand (tests, benchmarks).
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* getScene() const;

    void setGravity(const Vec2& g);
    Vec2 getGravity() const;
    // When on (the default), the Director steps the world once per frame after the scheduler.
    void setAutoStep(bool autoStep);
    bool isAutoStep() const;
    // Advances the world by dt, sub-divided so that no dynamic body moves more than a
    // fraction of its radius per internal step; then nodes take their bodies' positions.
    // The number of internal steps depends only on the bodies' state, so the same world
    // stepped the same way gives the same result.
    void step(float dt);
    // The Director's frame: a step of dt while the world steps itself.
    void advanceFrame(float dt) override {
        if (isAutoStep()) step(dt);
    }

    // The largest move per internal step, as a fraction of the smallest circle radius of each
    // dynamic body (default 0.5: a ball's centre never crosses a wall it was outside of).
    void setSubstepFraction(float fraction);
    float getSubstepFraction() const;
    // Internal steps taken by the last step() (benchmarks and tests).
    int getLastSubstepCount() const;

    // Adds (retains) or removes (releases) a body. Node bodies do this themselves.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    const std::vector<PhysicsBody*>& getBodies() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    friend class PhysicsBody;
};

} // namespace eng
