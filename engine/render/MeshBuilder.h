#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// One mesh placed by a matrix, for merging.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform;
};

// Procedural meshes, centred on the origin, with normals and uvs. Round
// shapes stand on the y axis. Segment counts below 3 (rings below 2) are
// raised to them.
class MeshBuilder {
public:
    static Mesh Box(const Vector3& size = Vector3::one);
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // `height` is the whole length, caps included (at least 2 × radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 16);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Around the y axis: `radius` to the tube's centre, `tubeRadius` of the tube.
    static Mesh Torus(float radius = 1.0f, float tubeRadius = 0.25f, int segments = 32,
                      int tubeSegments = 12);
    // A flat grid on the xz plane facing up, cellsX × cellsZ cells.
    static Mesh Grid(float width, float depth, int cellsX, int cellsZ);
    // The cross-section (x right, y up of the path's direction) swept along
    // the path. The side to the left of the cross-section's point order is
    // the front: a section listed from the left bank to the right bank shows
    // its top. uv: u across the section (0..1), v the distance along the path.
    static Mesh Strip(const std::vector<Vector3>& path, const std::vector<Vector2>& crossSection);
    // Joins a grid of (columns + 1) × (rows + 1) vertices, stored row by row
    // from `firstVertex`, by two triangles per cell, wound by position alone
    // (the vertices need no normals yet). Unflipped, a grid whose rows run
    // towards +z and columns towards +x faces up.
    static void AddGridTriangles(Mesh& mesh, uint32_t firstVertex, int columns, int rows,
                                 bool flipped = false);
    // One mesh holding every part in the parts' common space (drawn with one call).
    static Mesh Combine(const std::vector<MeshPart>& parts);
};

}  // namespace engine
