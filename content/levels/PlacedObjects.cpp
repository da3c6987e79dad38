/*
 * Puts level content into the scene: one function creates and poses an object, the other gives an
 * existing object a collider that detects overlap instead of blocking.
 */
#include "content/levels/PlacedObjects.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"

namespace content {

engine::GameObject& PlaceObject(const char* name, const Placement& at) {
    engine::GameObject& object = engine::GameObject::Create(name);
    // Only the heading is taken from the placement; pitch and roll are zero.
    object.transform().SetPositionAndRotation(at.position,
                                              engine::Quaternion::Euler(0.0f, at.rotationY, 0.0f));
    return object;
}

engine::BoxCollider& AddTriggerBox(engine::GameObject& object, const engine::Vector3& size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return box;
}

}  // namespace content
