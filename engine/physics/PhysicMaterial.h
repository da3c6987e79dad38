#pragma once

#include <string>

namespace engine {

// Surface of a collider: friction, bounce, and a name a collision can tell.
struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace engine
