// A scene that owns a physics world: the world is made here, above the scene layer, and handed
// to the scene, which steps it through SceneWorld without knowing it is physics.
#include <memory>

#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Scene* PhysicsWorld::createScene() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    auto world = std::make_unique<PhysicsWorld>(scene);
    PhysicsWorld* physics = world.get();
    scene->setWorld(std::move(world), physics);
    scene->autorelease();
    return scene;
}

} // namespace eng
