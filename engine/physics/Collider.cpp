/*
 * Passes a collider's life cycle and setting changes on to the current physics world. A non-null
 * m_proxy means the world holds this collider, so it gates removal and rebuilding. Settings
 * changed outside a world are just stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // The world can be gone before its last collider is destroyed.
    if (m_proxy != nullptr && PhysicsWorld::Current() != nullptr) {
        PhysicsWorld::Current()->impl().RemoveCollider(*this, false);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger != m_isTrigger) {
        m_isTrigger = trigger;
        ShapeChanged();
    }
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
    m_material = std::move(material);
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (m_proxy != nullptr) {
        return m_proxy->body != nullptr ? &m_proxy->body->rigidbody : nullptr;
    }
    // Without a proxy the owning body has to come from the object hierarchy.
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::For(*this)) {
        world->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (m_proxy != nullptr) {
        PhysicsWorld::Current()->impl().RemoveCollider(*this, true);
    }
}

void Collider::ShapeChanged() {
    if (m_proxy != nullptr) {
        PhysicsWorld::Current()->impl().RebuildCollider(*this);
    }
}

}  // namespace engine
