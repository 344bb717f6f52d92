#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Scene* Scene::create() { return createRef<Scene>(); }

Scene* Scene::createWithPhysics() {
    Scene* s = new Scene();
    if (s->initWithPhysics()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!Scene::init()) return false;
    _physicsWorld = std::make_unique<PhysicsWorld>(this);
    return true;
}

Scene::~Scene() {
    // The children go first, so that their bodies leave a world that still exists.
    removeAllChildrenWithCleanup(true);
    _physicsWorld.reset();
}

} // namespace eng
