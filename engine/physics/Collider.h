#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// Base of every collider. A collider on an object with a Rigidbody, or below
// one (with no Rigidbody in between), belongs to that body; others are
// static. The object's layer decides what it collides with and which ray
// casts see it. Disabling a collider or deactivating its object takes it out
// of the world (its overlaps get their exits).
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);

    const std::shared_ptr<PhysicMaterial>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);

    // The body this collider belongs to, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // Shape parameters changed: the world rebuilds this collider's shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    std::shared_ptr<PhysicMaterial> m_material;
    ColliderProxy* m_proxy = nullptr;  // the simulation's side, while in a world (owned by it)
};

}  // namespace engine
