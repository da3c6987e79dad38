/*
 * Generates the curved meshes and point lists that models are put together from. Lofted shapes
 * stack elliptical rings along z and skin neighbouring rings with triangles; hulls and domes only
 * compute the rings, and a dome is then turned upright. Tubes sweep a circular section along a
 * path, which may come from the ellipse and arc helpers.
 */
#include "content/models/ModelShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

// Turn 0 lies on +z and a quarter turn on +x: turn 0.25 with radius 2 gives (2, y, 0).
Vector3 AroundY(float turn, float radius, float y) {
    const float angle = turn * 2.0f * engine::Mathf::PI;
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// Listed clockwise, so that the tube's outside is its front.
std::vector<Vector2> Circle(float radius, int sides) {
    std::vector<Vector2> section;
    // Runs from `sides` down to 0 inclusive, so the first and last points coincide and close the
    // section: 8 sides give 9 points.
    for (int i = sides; i >= 0; --i) {
        const float angle = static_cast<float>(i) / static_cast<float>(sides) * 2.0f * engine::Mathf::PI;
        section.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return section;
}

Vector3 RingPoint(const LoftRing& ring, int side, int sides) {
    const float angle = static_cast<float>(side) / static_cast<float>(sides) * 2.0f * engine::Mathf::PI;
    return ring.centre + Vector3(std::cos(angle) * ring.halfWidth, std::sin(angle) * ring.halfHeight, 0.0f);
}

// Winds the triangle so that it faces away from `inside`.
void AddOutwardTriangle(engine::Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, const Vector3& inside) {
    // The reference stays valid because only the indices grow here, not the positions.
    const std::vector<Vector3>& p = mesh.positions;
    const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    const Vector3 outward = (p[a] + p[b] + p[c]) / 3.0f - inside;
    // A triangle with two corners on a collapsed ring has no area, so the dot product is 0 and the
    // given order is kept.
    const bool facesOut = Vector3::Dot(face, outward) >= 0.0f;
    mesh.indices.insert(mesh.indices.end(), {a, facesOut ? b : c, facesOut ? c : b});
}

}  // namespace

engine::Matrix4x4 Place(const Vector3& at, const Vector3& eulerDegrees, const Vector3& scale) {
    return engine::Matrix4x4::TRS(at, engine::Quaternion::Euler(eulerDegrees), scale);
}

engine::Mesh Loft(const std::vector<LoftRing>& rings, int sides) {
    engine::Mesh mesh;
    sides = std::max(sides, 3);
    for (const LoftRing& ring : rings) {
        for (int side = 0; side < sides; ++side) {
            mesh.positions.push_back(RingPoint(ring, side, sides));
        }
    }
    const auto stride = static_cast<uint32_t>(sides);
    // Written as r + 1 so that an empty list doesn't wrap the unsigned size; fewer than two rings
    // give no triangles.
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Vector3 inside = (rings[r].centre + rings[r + 1].centre) * 0.5f;
        const auto first = static_cast<uint32_t>(r) * stride;
        for (uint32_t side = 0; side < stride; ++side) {
            const uint32_t a = first + side;
            // Wraps the last side back to the first vertex of the ring: with 12 sides, side 11
            // joins 11 to 0. Sharing those vertices avoids a seam in the normals.
            const uint32_t b = first + (side + 1) % stride;
            AddOutwardTriangle(mesh, a, b, b + stride, inside);
            AddOutwardTriangle(mesh, a, b + stride, a + stride, inside);
        }
    }
    mesh.RecalculateNormals();
    return mesh;
}

LoftRing HullRing(const HullShape& hull, float along) {
    // The profile is 1 in the middle and 0 at both ends; halfway to an end, with fullness 0.7, it
    // is 0.75^0.7, about 0.82 of the full size. The clamp keeps a value slightly beyond the ends
    // from giving pow a negative base, which would yield NaN.
    const float profile = std::pow(std::max(1.0f - along * along, 0.0f), hull.fullness);
    return {{0.0f, hull.rocker * along * along, along * hull.length * 0.5f},
            hull.width * 0.5f * profile,
            hull.height * 0.5f * profile};
}

std::vector<LoftRing> HullRings(const HullShape& hull, int rings) {
    std::vector<LoftRing> sections;
    for (int i = 0; i < rings; ++i) {
        // Spreads the rings evenly from -1 to 1, both included: 13 rings are 1/6 apart, with ring
        // 6 in the middle. The division needs at least two rings.
        sections.push_back(
            HullRing(hull, -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(rings - 1)));
    }
    return sections;
}

engine::Mesh Dome(float radius, float height, int sides, int rings) {
    std::vector<LoftRing> sections;
    for (int i = 0; i <= rings; ++i) {
        // Goes through a quarter circle, from the full radius at the base to practically zero at
        // the top, using rings + 1 sections.
        const float angle = static_cast<float>(i) / static_cast<float>(rings) * 0.5f * engine::Mathf::PI;
        const float across = std::cos(angle) * radius;
        sections.push_back({{0.0f, 0.0f, std::sin(angle) * height}, across, across});
    }
    // Lofted along z, then stood up.
    const engine::Mesh lying = Loft(sections, sides);
    return engine::MeshBuilder::Combine({{&lying, Place(Vector3::zero, {-90.0f, 0.0f, 0.0f})}});
}

engine::Mesh Tube(const std::vector<Vector3>& path, float radius, int sides) {
    return engine::MeshBuilder::Strip(path, Circle(radius, std::max(sides, 3)));
}

engine::Mesh ClosedTube(const std::vector<Vector3>& loop, float radius, int sides) {
    // Fewer than three points enclose nothing; returning early also guards the reads of the last,
    // first and second points below.
    if (loop.size() < 3) {
        return {};
    }
    // One point of overlap on each side makes the path's direction at the
    // seam the loop's own, so the two ends meet without a crack.
    std::vector<Vector3> path{loop.back()};
    // The path runs last, 0 .. n-1, 0, 1, so a loop of 24 points becomes 27.
    path.insert(path.end(), loop.begin(), loop.end());
    path.push_back(loop[0]);
    path.push_back(loop[1]);
    return Tube(path, radius, sides);
}

std::vector<Vector3> Ellipse(float halfWidth, float halfLength, float y, int points) {
    std::vector<Vector3> loop;
    for (int i = 0; i < points; ++i) {
        // Stretches a unit circle, so the points are evenly spaced by angle and not by distance
        // along the ellipse.
        const Vector3 unit = AroundY(static_cast<float>(i) / static_cast<float>(points), 1.0f, y);
        loop.push_back({unit.x * halfWidth, y, unit.z * halfLength});
    }
    return loop;
}

std::vector<Vector3> Arc(float radius, float y, float fromTurn, float toTurn, int points) {
    std::vector<Vector3> arc;
    for (int i = 0; i < points; ++i) {
        // Needs at least two points, since t divides by points - 1. Equal ends are fine and repeat
        // one point; going from 0 to 1 returns to the start.
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        arc.push_back(AroundY(fromTurn + (toTurn - fromTurn) * t, radius, y));
    }
    return arc;
}

}  // namespace content
