/*
 * Casts a ray from its own camera through the pointer at each press and tells the TapTargets on
 * the objects it hits, or on their parents, that they were tapped.
 */
#include "game/kayak/WorldRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/kayak/TapTarget.h"

void WorldRaycaster::Start() {
    m_camera = GetComponent<engine::Camera>();
}

void WorldRaycaster::Update() {
    if (!m_camera || !engine::Input::GetPointerDown()) {
        return;
    }
    const engine::Camera::Ray ray = m_camera->ScreenPointToRay(engine::Input::pointerPosition());
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(ray.origin, ray.direction, engine::Physics::kMaxRayDistance,
                                     engine::Physics::kAllLayers, true)) {
        // Climbs to the root because the collider may sit on a child of the object that reacts.
        // Nothing ends the search early, so several targets can react to one press.
        for (engine::Transform* t = &hit.collider->transform(); t != nullptr; t = t->parent()) {
            for (size_t i = 0; i < t->gameObject().componentCount(); ++i) {
                // TapTarget is a plain interface and no engine component, so each component is
                // asked by a cast.
                if (auto* target = dynamic_cast<TapTarget*>(&t->gameObject().GetComponentAt(i))) {
                    target->OnTapped();
                }
            }
        }
    }
}
