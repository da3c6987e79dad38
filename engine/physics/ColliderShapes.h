#pragma once

#include "engine/physics/ColliderProxy.h"

namespace engine {

// Builds the simulation shape of a collider from its settings and its
// object's scale.
class ColliderShapes {
public:
    // False, with a logged error naming the object, when the collider cannot
    // be simulated where it is (a mesh on a body, a mesh without triangles);
    // the proxy is then left without a shape.
    static bool Build(ColliderProxy& proxy, bool onBody);
};

}  // namespace engine
