#pragma once

#include "content/levels/LevelDescription.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace content {

// A new object called `name` at the placement's position, turned to its heading.
engine::GameObject& PlaceObject(const char* name, const Placement& at);

// A trigger volume of `size` centred on the object.
engine::BoxCollider& AddTriggerBox(engine::GameObject& object, const engine::Vector3& size);

}  // namespace content
