#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() { return createRef<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::setWorld(std::unique_ptr<SceneWorld> world, PhysicsWorld* physics) {
    _world = std::move(world);
    _physicsWorld = _world ? physics : nullptr;
}

Scene::~Scene() {
    // The children go first, so that their bodies leave a world that still exists.
    removeAllChildrenWithCleanup(true);
    _physicsWorld = nullptr;
    _world.reset();
}

} // namespace eng
