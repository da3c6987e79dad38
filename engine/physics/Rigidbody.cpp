/*
 * Keeps a body's settings in the component and passes them on to the Bullet body while one exists.
 * A setter checks its input, stores it and then updates the simulation, so a setting made outside
 * a world is still held. Velocities, moves and forces have no field here and are dropped when
 * there is no body. OnEnable asks the world for a body and OnDisable gives it back; everything
 * between tests m_body before touching Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Dereferences the installed world unchecked, so a caller must first know there is one, from a
// live m_body or from Current().
PhysicsWorld::Impl& World() {
    return PhysicsWorld::Current()->impl();
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Zero passes here, unlike for a mass, and NaN is caught by isfinite.
bool IsSetting(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

// Rebuilds the world inertia tensor as R * diag(I) * R^T from the inverse diagonal Bullet stores.
// An inverse of 0.5 gives an inertia of 2; an inverse of 0 stays 0, which avoids a division by
// zero and leaves that axis without torque.
btMatrix3x3 WorldInertia(const btRigidBody& body) {
    const btVector3& inverse = body.getInvInertiaDiagLocal();
    auto invert = [](btScalar v) {
        return v > 0 ? 1 / v : btScalar(0);
    };
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    return basis.scaled(btVector3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()))) *
           basis.transpose();
}

// Bullet divides forces by mass, so an acceleration is multiplied by it first: 3 m/s² on a mass of
// 2 becomes a force of 6. Force and Acceleration accumulate until the step, while the other two
// modes change the velocity at once.
void Push(btRigidBody& body, const btVector3& force, ForceMode mode, float mass) {
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(force);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(force * mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(force);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + force);
            break;
    }
}

// `offset` is the world offset of the point from the centre of mass.
void PushAt(btRigidBody& body, const btVector3& force, const btVector3& offset, ForceMode mode, float mass) {
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(force, offset);
            break;
        case ForceMode::Acceleration:
            body.applyForce(force * mass, offset);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(force, offset);
            break;
        // Applied as an impulse rather than a direct velocity write, because the offset must also
        // produce spin. A change of 3 on a mass of 2 is an impulse of 6.
        case ForceMode::VelocityChange:
            body.applyImpulse(force * mass, offset);
            break;
    }
}

void Twist(btRigidBody& body, const btVector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(torque);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first
            // leaves the requested angular acceleration whatever the body's shape.
            body.applyTorque(WorldInertia(body) * torque);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(torque);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + torque);
            break;
    }
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The world is tested as well as the body, since World() would dereference a null pointer.
    if (m_body != nullptr && PhysicsWorld::Current() != nullptr) {
        World().RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    // Without a running world m_body stays empty, and the component only holds its settings.
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::For(*this)) {
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (m_body != nullptr) {
        World().RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // NaN compares false with <= 0, so isfinite has to catch it. Zero is refused too: Bullet
    // treats a zero mass as static.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Refused mass " + Number(mass) + " for '" + name() +
                   "': a mass must be positive and finite");
        return;
    }
    m_mass = mass;
    if (m_body != nullptr) {
        m_body->body->activate(true);
        World().ApplyMass(*m_body);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    // An unchanged value stops here, because ApplySettings takes the body out of the world and
    // puts it back.
    if (kinematic == m_isKinematic) {
        return;
    }
    m_isKinematic = kinematic;
    if (m_body != nullptr) {
        World().ApplySettings(*m_body);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    if (m_body != nullptr) {
        // Bullet applies no gravity to a sleeping body, so one at rest in mid-air would keep
        // hanging there after gravity is switched on.
        m_body->body->activate(true);
        World().ApplyGravity(*m_body);
    }
}

Vector3 Rigidbody::velocity() const {
    return m_body != nullptr ? ToEngine(m_body->body->getLinearVelocity()) : Vector3::zero;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // The input is checked before the body, so a bad value is logged even when there is no body to
    // receive it.
    if (!RefusesNonFinite(velocity, "velocity") && m_body != nullptr) {
        m_body->body->activate(true);
        m_body->body->setLinearVelocity(ToBullet(velocity));
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return m_body != nullptr ? ToEngine(m_body->body->getAngularVelocity()) : Vector3::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!RefusesNonFinite(angularVelocity, "angular velocity") && m_body != nullptr) {
        m_body->body->activate(true);
        m_body->body->setAngularVelocity(ToBullet(angularVelocity));
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!IsSetting(radiansPerSecond)) {
        Log::Error("Refused a maximum angular velocity of " + Number(radiansPerSecond) + " for '" + name() +
                   "'");
        return;
    }
    // Storing is enough: SimulationWorld reads the ceiling from here in each integration.
    m_maxAngularVelocity = radiansPerSecond;
}

void Rigidbody::SetDrag(float drag) {
    if (!IsSetting(drag)) {
        Log::Error("Refused a drag of " + Number(drag) + " for '" + name() + "'");
        return;
    }
    m_drag = drag;
    if (m_body != nullptr) {
        // setDamping takes both factors together, so the angular one is passed again unchanged.
        m_body->body->setDamping(PhysicsWorld::Impl::DampingFor(m_drag),
                                 PhysicsWorld::Impl::DampingFor(m_angularDrag));
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!IsSetting(angularDrag)) {
        Log::Error("Refused an angular drag of " + Number(angularDrag) + " for '" + name() + "'");
        return;
    }
    m_angularDrag = angularDrag;
    // Sends both drags to the body. m_drag was accepted earlier, so it is not refused here.
    SetDrag(m_drag);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Without a body the centre of mass is unknown, and the object's position stands in for it.
    return m_body != nullptr ? ToEngine(m_body->body->getCenterOfMassPosition()) : position();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!RefusesNonFinite(position, "position") && m_body != nullptr) {
        // Only recorded here; TransformSync applies it before the next step. A second call before
        // then replaces the first.
        m_body->movePosition = position;
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!IsFinite(rotation)) {
        Log::Error("Refused a non-finite rotation on '" + name() + "'");
        return;
    }
    if (m_body != nullptr) {
        m_body->moveRotation = rotation.Normalized();
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (PhysicsBody* body = BodyForForce(force, "force")) {
        Push(*body->body, ToBullet(force), mode, m_mass);
    }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    if (PhysicsBody* body = BodyForForce(localForce, "force")) {
        // Uses the object's rotation, not the Bullet body's, whose axes also include the turn to
        // the principal axes of inertia.
        Push(*body->body, ToBullet(rotation() * localForce), mode, m_mass);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    // Checked before BodyForForce, which wakes the body, so a refused position leaves a sleeping
    // body asleep.
    if (RefusesNonFinite(worldPosition, "force position")) {
        return;
    }
    if (PhysicsBody* body = BodyForForce(force, "force")) {
        // Measured from the centre of mass, not the object's origin: a centre at (0, 1, 0) and a
        // point at (0, 1, 2) give (0, 0, 2).
        const btVector3 offset = ToBullet(worldPosition) - body->body->getCenterOfMassPosition();
        PushAt(*body->body, ToBullet(force), offset, mode, m_mass);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (PhysicsBody* body = BodyForForce(torque, "torque")) {
        Twist(*body->body, ToBullet(torque), mode);
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    if (PhysicsBody* body = BodyForForce(localTorque, "torque")) {
        Twist(*body->body, ToBullet(rotation() * localTorque), mode);
    }
}

bool Rigidbody::IsSleeping() const {
    return m_body != nullptr && m_body->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (m_body != nullptr) {
        m_body->body->activate(true);
    }
}

bool Rigidbody::RefusesNonFinite(const Vector3& input, std::string_view what) const {
    if (IsFinite(input)) {
        return false;
    }
    Log::Error("Refused a non-finite " + std::string(what) + " on '" + name() + "'");
    return true;
}

PhysicsBody* Rigidbody::BodyForForce(const Vector3& input, std::string_view what) const {
    // The input test comes first, so bad input is logged even for a kinematic body.
    if (RefusesNonFinite(input, what) || m_body == nullptr || m_isKinematic) {
        return nullptr;
    }
    // A sleeping body ignores forces.
    m_body->body->activate(true);
    return m_body.get();
}

}  // namespace engine
