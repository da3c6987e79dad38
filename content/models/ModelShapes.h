#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// Placement of one part inside its model: Euler angles in degrees.
engine::Matrix4x4 Place(const engine::Vector3& at,
                        const engine::Vector3& eulerDegrees = engine::Vector3::zero,
                        const engine::Vector3& scale = engine::Vector3::one);

// One elliptical section of a loft, lying across the z axis.
struct LoftRing {
    engine::Vector3 centre;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};

// A closed skin through the rings (in the order given, along +z) with smooth
// normals; rings of size zero close the ends to a point.
engine::Mesh Loft(const std::vector<LoftRing>& rings, int sides = 12);

// The sections of a pointed hull along z: full width in the middle, tapering
// to a point at both ends, the ends raised by `rocker`. `fullness` below 1
// makes the hull fuller towards its ends.
struct HullShape {
    float length = 1.0f;
    float width = 1.0f;
    float height = 1.0f;
    float rocker = 0.0f;
    float fullness = 0.7f;
};
LoftRing HullRing(const HullShape& hull, float along);  // along: -1 (stern) .. 1 (bow)
std::vector<LoftRing> HullRings(const HullShape& hull, int rings = 13);

// A rounded dome standing on the xz plane, open at its base.
engine::Mesh Dome(float radius, float height, int sides = 14, int rings = 5);

// A round tube of `radius` along the path (open ends).
engine::Mesh Tube(const std::vector<engine::Vector3>& path, float radius, int sides = 10);
// A round tube along a closed loop, seamless where the loop starts.
engine::Mesh ClosedTube(const std::vector<engine::Vector3>& loop, float radius, int sides = 10);

// `points` points on an ellipse in the xz plane at height y (the loop is not
// closed: the first point is not repeated).
std::vector<engine::Vector3> Ellipse(float halfWidth, float halfLength, float y, int points = 24);
// Points on a circular arc in the xz plane from `fromTurn` to `toTurn` (0..1
// of a full circle, starting at +z), both ends included.
std::vector<engine::Vector3> Arc(float radius, float y, float fromTurn, float toTurn, int points = 8);

}  // namespace content
