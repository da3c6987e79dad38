/*
 * Passes the first tagged collider that enters on to the parent's Grab, without the distance test
 * that the parent makes for itself.
 */
#include "game/level_objects/GrabbingObjectArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/level_objects/GrabbingObject.h"

void GrabbingObjectArea::Start() {
    m_grabbingObject = GetComponentInParent<GrabbingObject>();
    if (!m_grabbingObject) {
        engine::Log::Warning("GrabbingObjectArea '" + name() + "' is not under a GrabbingObject");
    }
}

void GrabbingObjectArea::OnTriggerEnter(engine::Collider& other) {
    if (m_used || !other.CompareTag("Player") || !m_grabbingObject) {
        return;
    }
    // Stays set even if the parent had already grabbed and ignores the call.
    m_used = true;
    m_grabbingObject->Grab();
}
