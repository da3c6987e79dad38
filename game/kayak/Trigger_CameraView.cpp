/*
 * Passes m_values to one setter of the in-game camera, chosen by m_type, when a collider belonging
 * to the kayak enters the volume.
 */
#include "game/kayak/Trigger_CameraView.h"

#include "engine/physics/Collider.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"

void Trigger_CameraView::OnTriggerEnter(engine::Collider& other) {
    IngameCamera* camera = IngameCamera::Instance();
    if (m_used || camera == nullptr || other.GetComponentInParent<Player>() == nullptr) {
        return;
    }
    switch (m_type) {
        case Type::LookAtOffset:
            camera->SetLookAtOffset(m_values);
            break;
        case Type::FollowSpeed:
            camera->SetFollowSpeed(m_values);
            break;
        case Type::Offset:
            camera->SetOffset(m_values);
            break;
    }
    // Set only after a value was applied: other objects passing through, or an entry while no
    // camera exists, leave the trigger ready.
    m_used = true;
}
