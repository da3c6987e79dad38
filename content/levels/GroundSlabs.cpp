#include "content/levels/GroundSlabs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace content {

namespace {

using engine::Vector3;

// Earth and grass hold a boat that lands on a levee's slope where it lands.
constexpr float kTurfFriction = 1.6f;
constexpr float kSearchHeight = 500.0f;  // metres above and below a point that Covers looks
constexpr float kLeastSide = 0.01f;      // metres; a thinner cell has no area to stand on
// Where a river folds, a grid's cells can stretch into long slivers or
// twist; no box fits them, and the land round them covers the spot. A
// steep cell is a rock face, never longer than this across.
constexpr float kMostTwist = 0.35f;  // metres a corner may lie off the box's top
constexpr float kSteep = 0.5f;       // the least up component of a slope that is land rather than a face
constexpr float kLongestFace = 8.0f;

float Farthest(const std::array<Vector3, 4>& corners, const Vector3& centre, const Vector3& axis) {
    float reach = 0.0f;
    for (const Vector3& corner : corners) {
        reach = std::max(reach, std::fabs(Vector3::Dot(corner - centre, axis)));
    }
    return reach;
}

}  // namespace

GroundSlabs::GroundSlabs(engine::Transform& parent)
    : m_parent(parent),
      m_turf(std::make_shared<engine::PhysicMaterial>(
          engine::PhysicMaterial{"Turf", kTurfFriction, kTurfFriction, 0.0f})) {}

void GroundSlabs::AddCell(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const std::array<Vector3, 4> corners = {a, b, c, d};
    const Vector3 top = (a + b + c + d) * 0.25f;
    const Vector3 along = (c + d) - (a + b);
    const Vector3 across = (b + d) - (a + c);
    Vector3 up = Vector3::Cross(along, across).Normalized();
    if (up == Vector3::zero) {
        return;
    }
    if (up.y < 0.0f) {
        up = -up;
    }
    const Vector3 forward = (along - up * Vector3::Dot(along, up)).Normalized();
    const Vector3 right = Vector3::Cross(up, forward);
    const float width = 2.0f * Farthest(corners, top, right);
    const float length = 2.0f * Farthest(corners, top, forward);
    const bool sliver = up.y < kSteep && std::max(width, length) > kLongestFace;
    if (width < kLeastSide || length < kLeastSide || sliver || Farthest(corners, top, up) > kMostTwist) {
        return;
    }
    engine::GameObject& slab = engine::GameObject::Create("GroundSlab", m_parent);
    slab.transform().SetPositionAndRotation(top - up * (kThickness * 0.5f),
                                            engine::Quaternion::LookRotation(forward, up));
    auto& box = slab.AddComponent<engine::BoxCollider>();
    box.SetSize({width + 2.0f * kOverlap, kThickness, length + 2.0f * kOverlap});
    box.SetMaterial(m_turf);
    ++m_count;
}

void GroundSlabs::AddGrid(const std::vector<Vector3>& points, size_t columns,
                          std::span<const size_t> solidColumns, size_t rowStride) {
    const size_t rows = points.size() / columns;
    const auto at = [&](size_t row, size_t column) {
        return points[row * columns + column];
    };
    for (size_t row = 0; row + 1 < rows; row += rowStride) {
        const size_t next = std::min(row + rowStride, rows - 1);
        for (size_t i = 0; i + 1 < solidColumns.size(); ++i) {
            const size_t from = solidColumns[i];
            const size_t to = solidColumns[i + 1];
            AddCell(at(row, from), at(row, to), at(next, from), at(next, to));
        }
    }
}

std::optional<float> GroundSlabs::TopAt(const Vector3& point) const {
    const Vector3 above{point.x, point.y + kSearchHeight, point.z};
    std::optional<float> top;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(above, Vector3::down, 2.0f * kSearchHeight)) {
        if (hit.collider->transform().parent() == &m_parent) {
            top = std::max(top.value_or(hit.point.y), hit.point.y);
        }
    }
    return top;
}

}  // namespace content
