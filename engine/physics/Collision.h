#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing from the other collider towards this one
};

// What OnCollisionEnter hands to each side: the other collider and body,
// and the relative velocity at first contact (this body's minus the other's,
// taken before the step resolved the impact).
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;
    ContactPoint contact;
};

}  // namespace engine
