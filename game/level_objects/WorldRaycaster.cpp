#include "game/level_objects/WorldRaycaster.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/level_objects/InputCollectible.h"

void WorldRaycaster::Start() {
    m_camera = GetComponent<engine::Camera>();
}

// A prize is asked once per collider of it that the ray hits; it takes the
// first call only. A collider belongs to the prize on its own object or on
// its nearest ancestor that has one.
void WorldRaycaster::Update() {
    if (!m_camera || !engine::Input::GetPointerDown()) {
        return;
    }
    const engine::Camera::Ray ray = m_camera->ScreenPointToRay(engine::Input::pointerPosition());
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(ray.origin, ray.direction, engine::Physics::kMaxRayDistance,
                                     engine::Physics::kAllLayers, true)) {
        if (auto* prize = hit.collider->GetComponentInParent<InputCollectible>()) {
            prize->Collect();
        }
    }
}
