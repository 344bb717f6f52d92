#pragma once
// What a scene knows of the world it may own: the Director advances it once a frame, after the
// scheduler. The physics module sits above the scene and implements this (PhysicsWorld), so a
// scene and the Director never include it.
namespace eng {

class SceneWorld {
public:
    virtual ~SceneWorld() = default;
    // One frame of dt; a world that is stepped only by hand ignores it.
    virtual void advanceFrame(float dt) = 0;
};

} // namespace eng
