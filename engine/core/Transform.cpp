/*
 * Keeps the local pose as the stored truth and derives the world pose from it on demand. Setters
 * write local values and mark this transform and its descendants dirty; world reads go through
 * UpdateWorld, which rebuilds the cached matrix and rotation from the parent's. World-space
 * setters first convert their argument into the parent's space, then use the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    m_localRotation = rotation.Normalized();
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkWorldDirty();
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplied up the hierarchy on each call; unlike position and rotation it is not cached.
Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    // IsChildOf counts a transform as its own child, so this also refuses parenting a transform
    // under itself.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + name() + "' under '" + parent->name() +
                   "': it would become its own ancestor");
        return;
    }
    // Read the world pose before the move, because afterwards it would be computed through the new
    // parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    gameObject().MoveInHierarchy(parent);

    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; under a zero parent
        // scale it stays 6, avoiding a division by zero.
        auto divide = [](float a, float b) {
            return b != 0.0f ? a / b : a;
        };
        m_localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z)};
        m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_localRotation = parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
    }
    // Forced rather than marked, so the version grows and the children are visited whatever state
    // the move left the flag in.
    ForceWorldDirty();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent != nullptr) {
        t = t->m_parent;
    }
    return *t;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : m_children) {
        if (child->gameObject().name() == name) {
            return child;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return localToWorldMatrix().Inverse().MultiplyPoint3x4(world);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (direction.SqrMagnitude() > 1e-12f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

// Invariant: a dirty transform has only dirty descendants (a transform is
// cleaned only after its parent), so marking stops at the first dirty one.
void Transform::MarkWorldDirty() {
    if (!m_worldDirty) {
        ForceWorldDirty();
    }
}

void Transform::ForceWorldDirty() {
    m_worldDirty = true;
    ++m_worldVersion;
    for (Transform* child : m_children) {
        child->MarkWorldDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!m_worldDirty) {
        return;
    }
    // Reading the parent's matrix cleans the parent first, which upholds the invariant
    // MarkWorldDirty relies on.
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent != nullptr) {
        m_localToWorld = m_parent->localToWorldMatrix() * local;
        // Rotation is cached apart from the matrix, whose axes also carry scale; normalizing keeps
        // rounding errors from building up down the hierarchy.
        m_worldRotation = (m_parent->rotation() * m_localRotation).Normalized();
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_worldDirty = false;
}

}  // namespace engine
