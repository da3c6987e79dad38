#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsBody;

// A simulated body. Its object's Transform and the simulation stay in step
// both ways: the simulation moves the transform after every physics step,
// and a transform moved by hand (or a kinematic body's transform) is taken
// over before the next step. Colliders on this object and on child objects
// without their own Rigidbody belong to it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    // Mass must be positive and finite; anything else is refused with a
    // logged error naming the object, and the old mass is kept.
    void SetMass(float mass);

    // Kinematic: moved only by its transform (MovePosition, SetPosition ...),
    // pushes dynamic bodies, ignores forces and gravity.
    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);

    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);

    // World-space velocities (m/s, rad/s).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Angular speed ceiling (rad/s) enforced in every step. Default 7.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Linear and angular drag: each step v /= 1 + drag * step. Defaults 0 and 0.05.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);

    // World position and rotation of the body (its object's transform).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;
    // For kinematic bodies: the pose to reach by the end of the next step
    // (the body's velocity is derived from the move).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Forces act in the next physics step only (see ForceMode). NaN or
    // infinite input is refused with a logged error. Ignored while kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The body a force should act on: nullptr while kinematic or out of the
    // world, and (after logging) for NaN or infinite input.
    PhysicsBody* BodyForForce(const Vector3& input, std::string_view what) const;
    bool RefusesNonFinite(const Vector3& input, std::string_view what) const;

    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    float m_maxAngularVelocity = 7.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    std::unique_ptr<PhysicsBody> m_body;  // the simulation's side, while in a world
};

}  // namespace engine
