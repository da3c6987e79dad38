#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray casts and world settings, against the running PhysicsWorld. With no
// world every cast misses.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kMaxRayDistance = 1.0e6f;  // "infinite" casts are clamped to this

    // Closest hit along the ray within maxDistance, on a layer in layerMask.
    // Triggers are hit only when hitTriggers is set.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance, uint32_t layerMask = kAllLayers,
                        bool hitTriggers = false);
    // Every hit, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxRayDistance,
                                              uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Whether colliders on the two layers touch (all pairs do by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
