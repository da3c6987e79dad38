#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a GameObject relative to its parent, and
// the hierarchy itself. Every GameObject has exactly one, created with it.
// World values are cached and recomputed lazily after a change to the
// transform or one of its ancestors.
class Transform final : public Component {
public:
    const Vector3& localPosition() const { return m_localPosition; }
    const Quaternion& localRotation() const { return m_localRotation; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // Euler angles in degrees, in the storage range (see Quaternion::EulerAngles).
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // Product of the scales up the hierarchy (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    // World axes of this transform.
    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Transform* parent() const { return m_parent; }
    // Re-parents under `parent` (nullptr: a root of the same scene). With
    // `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    // Grows whenever the world pose may have changed (this transform or an
    // ancestor moved, or it changed parent): an equal count means the same
    // pose, without computing it.
    uint32_t worldVersion() const { return m_worldVersion; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform& GetChild(int index) const { return *m_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    // First direct child with that object name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 TransformPoint(const Vector3& local) const {
        return localToWorldMatrix().MultiplyPoint3x4(local);
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    // Turns the forward axis towards a world point, keeping `worldUp` up.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    // Rotates by Euler angles (degrees) about the transform's own axes.
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDegrees));
    }

    const Matrix4x4& localToWorldMatrix() const;

private:
    friend class GameObject;
    friend class ObjectRegistry;

    void MarkWorldDirty();
    void ForceWorldDirty();
    void UpdateWorld() const;

    Vector3 m_localPosition = Vector3::zero;
    Quaternion m_localRotation = Quaternion::identity;
    Vector3 m_localScale = Vector3::one;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    mutable Matrix4x4 m_localToWorld;
    mutable Quaternion m_worldRotation;
    mutable bool m_worldDirty = true;
    uint32_t m_worldVersion = 0;
};

}  // namespace engine
