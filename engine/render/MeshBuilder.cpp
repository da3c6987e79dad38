/*
 * Builds the geometry of simple solids, flat grids and swept strips in code, and merges placed
 * meshes into one. Most shapes give AddSurface a function from grid column and row to a surface
 * point; it appends the vertices first and then two triangles per cell, whose winding AddTriangle
 * takes from the vertex normals. Shapes therefore have to get their normals right but need not
 * care about orientation. Positions, normals and uvs grow in step, and indices are offset by the
 * vertices already present, so several surfaces can be stacked in one mesh, as the cylinder does
 * with its side and two discs.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Pushes to all three arrays together, so one index addresses the same vertex in each of them. The
// returned index is the new vertex's place in the whole mesh, not in the surface being added.
uint32_t AddVertex(Mesh& mesh, const SurfacePoint& point) {
    mesh.positions.push_back(point.position);
    mesh.normals.push_back(point.normal);
    mesh.uvs.push_back(point.uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Winds the triangle so that its front faces the way its vertex normals point.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const std::vector<Vector3>& p = mesh.positions;
    const std::vector<Vector3>& n = mesh.normals;
    const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    // Swapping b and c reverses the winding when the face points against the sum of its normals. A
    // triangle without area, as at a sphere's pole, gives 0 and keeps its order. All three
    // vertices must already have their normals.
    const bool facesNormals = Vector3::Dot(face, n[a] + n[b] + n[c]) >= 0.0f;
    mesh.indices.insert(mesh.indices.end(), {a, facesNormals ? b : c, facesNormals ? c : b});
}

// A grid of (columns + 1) × (rows + 1) points from point(column, row), joined by quads.
template <class PointAt>
void AddSurface(Mesh& mesh, int columns, int rows, PointAt pointAt) {
    // Taken before any vertex is added, so the indices below stay right when the mesh already
    // holds other surfaces.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            AddVertex(mesh, pointAt(column, row));
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 2 columns and 1 row the stride is 3. Column 1 then has a = 1 and gives the
            // triangles (1, 4, 5) and (1, 5, 2), which share the diagonal from 1 to 5.
            const uint32_t a = first + static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(column);
            AddTriangle(mesh, a, a + stride, a + stride + 1);
            AddTriangle(mesh, a, a + stride + 1, a + 1);
        }
    }
}

// Divides as floats, since integer division would give 0 for every index below the count. The
// count must not be 0; callers raise theirs or return early.
float Fraction(int index, int count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

// Unit direction in the xz plane at `turn` (0..1) of a full circle, starting at +z.
Vector3 AroundY(float turn) {
    // A quarter turn, 0.25, gives sine 1 and cosine 0, which is +x.
    const float angle = turn * 2.0f * Mathf::PI;
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

// A fan around a centre vertex. The direction's x and z, from -1 to 1, are mapped to 0..1, so the
// uvs cut a circle out of the middle of the texture.
void AddDisc(Mesh& mesh, float radius, float y, const Vector3& normal, int segments) {
    const uint32_t centre = AddVertex(mesh, {{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    // The rim has one point more than it has segments: the last lies on the first, so the closing
    // triangle needs no wrap-around. With 3 segments and the centre at 0, the rim is 1 to 4 and
    // the last triangle is (0, 3, 4).
    for (int i = 0; i <= segments; ++i) {
        const Vector3 direction = AroundY(Fraction(i, segments));
        AddVertex(mesh, {direction * radius + Vector3(0.0f, y, 0.0f),
                         normal,
                         {0.5f + direction.x * 0.5f, 0.5f + direction.z * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
        AddTriangle(mesh, centre, centre + 1 + static_cast<uint32_t>(i),
                    centre + 2 + static_cast<uint32_t>(i));
    }
}

// The direction of a polyline at point `i`: along its neighbours.
template <class Point>
Point DirectionAt(const std::vector<Point>& points, size_t i) {
    // At either end the missing neighbour is replaced by the point itself, so the direction is
    // that of the single adjoining segment. Of three points, the middle one gets points[2] -
    // points[0]. The list must not be empty, or size() - 1 would wrap around.
    const size_t before = i > 0 ? i - 1 : i;
    const size_t after = std::min(i + 1, points.size() - 1);
    return points[after] - points[before];
}

// Right and up of a path whose direction is `forward`, keeping up as close to world up as it can.
std::array<Vector3, 2> PathFrame(const Vector3& forward) {
    Vector3 right = Vector3::Cross(Vector3::up, forward).Normalized();
    // A path that runs straight up or down is parallel to world up and leaves no cross product, so
    // a fixed right is used instead.
    if (right == Vector3::zero) {
        right = Vector3::right;
    }
    return {right, Vector3::Cross(forward.Normalized(), right).Normalized()};
}

Vector2 LeftNormal(const Vector2& direction) {
    const float length = direction.Magnitude();
    // A quarter turn to the left: (1, 0) becomes (0, 1). Coinciding points have no direction, and
    // the fallback avoids dividing by a length near zero.
    return length > 1e-6f ? Vector2(-direction.y, direction.x) / length : Vector2(0.0f, 1.0f);
}

// Under a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
// That is still perpendicular to the surface direction (1, -1, 0), which the scale turns into (2,
// -1, 0).
Vector3 TransformNormal(const Matrix4x4& inverse, const Vector3& n) {
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    return Vector3(inverse.At(0, 0) * n.x + inverse.At(1, 0) * n.y + inverse.At(2, 0) * n.z,
                   inverse.At(0, 1) * n.x + inverse.At(1, 1) * n.y + inverse.At(2, 1) * n.z,
                   inverse.At(0, 2) * n.x + inverse.At(1, 2) * n.y + inverse.At(2, 2) * n.z)
        .Normalized();
}

// Appends exactly `count` elements either way. An array whose length does not match the vertex
// count is replaced as a whole by the fill value, so the merged arrays stay parallel.
template <class T>
void AppendOrFill(std::vector<T>& to, const std::vector<T>& from, size_t count, const T& fill) {
    if (from.size() == count) {
        to.insert(to.end(), from.begin(), from.end());
    } else {
        to.insert(to.end(), count, fill);
    }
}

void AppendPart(Mesh& merged, const MeshPart& part, bool withColors) {
    const Mesh& mesh = *part.mesh;
    // Read before this part's vertices are added: it is what turns the part's own indices into
    // indices of the merged mesh.
    const auto base = static_cast<uint32_t>(merged.positions.size());
    const Matrix4x4 inverse = part.transform.Inverse();
    const size_t count = mesh.positions.size();
    for (size_t i = 0; i < count; ++i) {
        merged.positions.push_back(part.transform.MultiplyPoint3x4(mesh.positions[i]));
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up;
        merged.normals.push_back(TransformNormal(inverse, normal));
    }
    AppendOrFill(merged.uvs, mesh.uvs, count, Vector2::zero);
    if (withColors) {
        AppendOrFill(merged.colors, mesh.colors, count, Color{});
    }
    for (uint32_t index : mesh.indices) {
        if (index < count) {
            merged.indices.push_back(base + index);
        }
    }
}

}  // namespace

// Each face gets four vertices of its own, 24 in all, because a corner shared between faces could
// hold only one normal and would be shaded as if rounded.
Mesh MeshBuilder::Box(const Vector3& size) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    // Each face: its normal and an axis lying in it; the other axis follows.
    const std::array<std::array<Vector3, 2>, 6> faces{{{Vector3::forward, Vector3::up},
                                                       {Vector3::back, Vector3::up},
                                                       {Vector3::right, Vector3::up},
                                                       {Vector3::left, Vector3::up},
                                                       {Vector3::up, Vector3::forward},
                                                       {Vector3::down, Vector3::forward}}};
    for (const std::array<Vector3, 2>& face : faces) {
        // Named references rather than a structured binding, which Clang 14 cannot capture.
        const Vector3& normal = face[0];
        const Vector3& up = face[1];
        const Vector3 right = Vector3::Cross(normal, up);
        AddSurface(mesh, 1, 1, [&](int column, int row) {
            const float u = static_cast<float>(column);
            const float v = static_cast<float>(row);
            // The corners lie at ±1 on all three axes before scaling, so a size of (2, 4, 6) puts
            // them at ±1, ±2 and ±3.
            const Vector3 local = normal + right * (u * 2.0f - 1.0f) + up * (v * 2.0f - 1.0f);
            return SurfacePoint{Vector3::Scale(local, half), normal, {u, v}};
        });
    }
    return mesh;
}

// At this height the capsule's straight middle has length 0, which leaves the two caps joined at
// the equator.
Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    return Capsule(radius, radius * 2.0f, segments, rings);
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    // Odd counts round down: 5 rings give 2 per cap.
    const int halfRings = std::max(rings / 2, 1);
    // How far each cap's centre is moved from the origin. Radius 0.5 and height 2 give 0.5, so the
    // ends lie at ±1. A height below twice the radius gives 0, and thus a sphere.
    const float stretch = std::max(height * 0.5f - radius, 0.0f);
    Mesh mesh;
    // Rows 0..halfRings are the lower cap up to its equator, the rest the upper
    // cap from its equator; the straight middle lies between the two equators.
    const int rows = halfRings * 2 + 1;
    AddSurface(mesh, segments, rows, [&](int column, int row) {
        const bool upper = row > halfRings;
        // With 2 rings per cap, rows 0 to 2 lie at -90°, -45° and 0°, and rows 3 to 5 at 0°, 45°
        // and 90°. The equator appears twice so that each copy can move with its own cap.
        const float latitude =
            (upper ? Fraction(row - halfRings - 1, halfRings) : Fraction(row, halfRings) - 1.0f) * 0.5f *
            Mathf::PI;
        const Vector3 normal =
            AroundY(Fraction(column, segments)) * std::cos(latitude) + Vector3::up * std::sin(latitude);
        const Vector3 offset = Vector3::up * (upper ? stretch : -stretch);
        return SurfacePoint{
            normal * radius + offset, normal, {Fraction(column, segments), Fraction(row, rows)}};
    });
    return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    const float half = height * 0.5f;
    // The last column repeats the first one's positions with u = 1 instead of 0. If they shared
    // vertices, the last segment would run the whole texture backwards.
    AddSurface(mesh, segments, 1, [&](int column, int row) {
        const Vector3 normal = AroundY(Fraction(column, segments));
        const float y = row == 0 ? -half : half;
        return SurfacePoint{normal * radius + Vector3(0.0f, y, 0.0f),
                            normal,
                            {Fraction(column, segments), static_cast<float>(row)}};
    });
    // The discs have their own rim vertices with vertical normals, which keeps the edge to the
    // round side sharp under light.
    AddDisc(mesh, radius, half, Vector3::up, segments);
    AddDisc(mesh, radius, -half, Vector3::down, segments);
    return mesh;
}

Mesh MeshBuilder::Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    Mesh mesh;
    AddSurface(mesh, segments, tubeSegments, [&](int column, int row) {
        const Vector3 outward = AroundY(Fraction(column, segments));
        const float tubeAngle = Fraction(row, tubeSegments) * 2.0f * Mathf::PI;
        const Vector3 normal = outward * std::cos(tubeAngle) + Vector3::up * std::sin(tubeAngle);
        // With radius 1 and tube radius 0.25, a tube angle of 0 lies 1.25 from the axis and half a
        // turn lies 0.75 from it.
        return SurfacePoint{outward * radius + normal * tubeRadius,
                            normal,
                            {Fraction(column, segments), Fraction(row, tubeSegments)}};
    });
    return mesh;
}

void MeshBuilder::AddGridTriangles(Mesh& mesh, uint32_t firstVertex, int columns, int rows, bool flipped) {
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uint32_t a =
                firstVertex + static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(column);
            const uint32_t b = a + stride;
            if (flipped) {
                // For a single cell starting at vertex 0, a is 0 and b is 2: unflipped gives (0,
                // 2, 3) and (0, 3, 1), flipped gives (0, 3, 2) and (0, 1, 3).
                mesh.indices.insert(mesh.indices.end(), {a, b + 1, b, a, a + 1, b + 1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        }
    }
}

Mesh MeshBuilder::Grid(float width, float depth, int cellsX, int cellsZ) {
    // At least one cell each way, as Fraction divides by these counts.
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Mesh mesh;
    AddSurface(mesh, cellsX, cellsZ, [&](int column, int row) {
        const float u = Fraction(column, cellsX);
        const float v = Fraction(row, cellsZ);
        return SurfacePoint{{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vector3::up, {u, v}};
    });
    return mesh;
}

Mesh MeshBuilder::Strip(const std::vector<Vector3>& path, const std::vector<Vector2>& crossSection) {
    Mesh mesh;
    // Both lists need two points to span a surface and to have a direction.
    if (path.size() < 2 || crossSection.size() < 2) {
        return mesh;
    }
    // The running length of the path up to each point; it becomes v, so a texture keeps its scale
    // however unevenly the points are spaced.
    std::vector<float> distances(path.size(), 0.0f);
    for (size_t i = 1; i < path.size(); ++i) {
        distances[i] = distances[i - 1] + Vector3::Distance(path[i - 1], path[i]);
    }
    const int columns = static_cast<int>(crossSection.size()) - 1;
    AddSurface(mesh, columns, static_cast<int>(path.size()) - 1, [&](int column, int row) {
        const auto along = static_cast<size_t>(row);
        const auto across = static_cast<size_t>(column);
        const auto [right, up] = PathFrame(DirectionAt(path, along));
        const Vector2 section = crossSection[across];
        // For a section from (-1, 0) to (1, 0) the direction is (2, 0) and its left normal (0, 1),
        // which is the path's up.
        const Vector2 normal2 = LeftNormal(DirectionAt(crossSection, across));
        return SurfacePoint{path[along] + right * section.x + up * section.y,
                            right * normal2.x + up * normal2.y,
                            {Fraction(column, columns), distances[along]}};
    });
    return mesh;
}

Mesh MeshBuilder::Combine(const std::vector<MeshPart>& parts) {
    Mesh merged;
    // Decided over all parts beforehand: if one has colours, the others are filled with a default
    // colour, since the colour array must cover every vertex or be empty.
    const bool withColors = std::any_of(parts.begin(), parts.end(), [](const MeshPart& part) {
        return part.mesh != nullptr && !part.mesh->colors.empty();
    });
    for (const MeshPart& part : parts) {
        if (part.mesh != nullptr) {
            AppendPart(merged, part, withColors);
        }
    }
    return merged;
}

}  // namespace engine
