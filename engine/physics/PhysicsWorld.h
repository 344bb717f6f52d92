#pragma once
#include <memory>

#include "engine/base/Geometry.h"

namespace eng {

class Scene;
class PhysicsBody;

// Owned by a scene made with Scene::createWithPhysics().
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();

    void setGravity(const Vec2& g);
    Vec2 getGravity() const;
    // When on (the default), the Director steps the world once per frame after the scheduler.
    void setAutoStep(bool autoStep);
    bool isAutoStep() const;
    // Advances the world by dt, sub-divided so that no dynamic body moves more than a
    // fraction of its radius per internal step; then nodes take their bodies' positions.
    void step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    friend class PhysicsBody;
};

} // namespace eng
