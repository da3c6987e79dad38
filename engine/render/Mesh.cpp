/*
 * Derives normals and the bounding box from a mesh's arrays. The box is cached under identity and
 * version, so direct edits to positions reach bounds() only after MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3::zero);
    // Leftover indices are ignored, and adding to i avoids the wrap that size() - 2 would have on
    // an empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i];
        const uint32_t b = indices[i + 1];
        const uint32_t c = indices[i + 2];
        // One bad index drops its whole triangle; the others still count.
        if (std::max({a, b, c}) >= positions.size()) {
            continue;
        }
        // Unnormalised, so larger faces weigh more.
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals) {
        normal = normal.Normalized();
    }
    MarkChanged();
}

Bounds Mesh::CalculateBounds() const {
    if (positions.empty()) {
        return {};
    }
    // Starting from a real point keeps the origin out of the box.
    Bounds bounds{positions.front(), positions.front()};
    for (const Vector3& p : positions) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
    }
    return bounds;
}

const Bounds& Mesh::bounds() const {
    if (m_boundsIdentity != m_identity.value() || m_boundsVersion != m_version) {
        m_bounds = CalculateBounds();
        m_boundsIdentity = m_identity.value();
        m_boundsVersion = m_version;
    }
    return m_bounds;
}

}  // namespace engine
