#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/UploadIdentity.h"

namespace engine {

// Triangles with per-vertex data. Front faces wind clockwise as seen from
// their front (the left-handed convention of the view), so the outward
// normal of triangle (a, b, c) is Cross(b - a, c - a). Normals, uvs and
// colours are optional: missing ones read as up, (0, 0) and white.
class Mesh {
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;  // three per triangle

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }

    // Call after editing the arrays of a mesh that was drawn, so the renderer
    // uploads it again.
    void MarkChanged() { ++m_version; }
    uint64_t version() const { return m_version; }
    const UploadIdentity& uploadIdentity() const { return m_identity; }

    // Smooth normals from the triangles (shared vertices average their faces).
    void RecalculateNormals();
    // The box around the positions, in the mesh's own space; empty at the origin for no vertices.
    Bounds CalculateBounds() const;
    // CalculateBounds as of the last MarkChanged, computed once per change:
    // the renderer asks for it every frame.
    const Bounds& bounds() const;

private:
    uint64_t m_version = 0;
    UploadIdentity m_identity;
    // Keyed on the identity too, so a copy edited before its first
    // MarkChanged does not keep its original's box.
    mutable Bounds m_bounds;
    mutable uint64_t m_boundsIdentity = 0;
    mutable uint64_t m_boundsVersion = 0;
};

}  // namespace engine
