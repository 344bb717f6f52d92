#pragma once
// What the physics tests step and bounce with: the game's sub-step and the material it gives
// its balls and walls.
#include "engine/physics/PhysicsBody.h"

namespace testing_support {

constexpr float kStep = 1.0f / 180;
inline const eng::PhysicsMaterial kBouncy{10.0f, 1.0f, 0.0f};

} // namespace testing_support
