/*
 * Builds the benchmark scene's objects as plain numbers and works out the forces of each step,
 * without calling a physics engine. The builders return new vectors in a fixed order, with the
 * kayak first among the floaters. In a step, the floaters' positions become ray origins, the bed
 * heights found become lift, and the kayak gets its own push on top.
 */
#include "bench/physics/LevelScene.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace levelscene {

namespace {

constexpr float kSegmentLength = 22.0f;
constexpr float kWaterAboveBed = 0.4f;

// A gently waving grid of 1 m cells from x0 to x0 + across, z0 to z0 + along.
Mesh Grid(float x0, float z0, int across, int along) {
    Mesh mesh;
    for (int z = 0; z <= along; ++z) {
        for (int x = 0; x <= across; ++x) {
            const float wx = x0 + static_cast<float>(x);
            const float wz = z0 + static_cast<float>(z);
            // The height depends on world position alone, so segments that share an edge, such as
            // z = 22, get equal heights there and join without a step.
            mesh.vertices.push_back({wx, 0.2f * std::sin(0.3f * wz) + 0.1f * std::sin(0.5f * wx), wz});
        }
    }
    const auto row = static_cast<uint32_t>(across + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(along); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(across); ++x) {
            const uint32_t a = z * row + x;
            const uint32_t b = a + row;
            // Both triangles are wound so that the cross product of their edges points up, towards
            // the rays.
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

}  // namespace

// Eight segments of 22 x 22 cells and a wider, shorter last one: 8,732 triangles.
std::vector<Mesh> RiverBed() {
    std::vector<Mesh> meshes;
    for (int i = 0; i < 8; ++i) {
        meshes.push_back(Grid(-11.0f, static_cast<float>(i) * kSegmentLength, 22, 22));
    }
    meshes.push_back(Grid(-13.0f, 8.0f * kSegmentLength, 26, 19));
    return meshes;
}

std::vector<Box> Banks() {
    std::vector<Box> banks;
    for (int i = 0; i < 120; ++i) {
        // Boxes 1.7 long every 1.625 overlap by 0.075, so the bank has no gaps.
        const float z = 0.8f + static_cast<float>(i) * 1.625f;
        for (const float side : {-13.5f, 13.5f}) {
            banks.push_back({{side, 0.5f, z}, {1.0f, 2.0f, 1.7f}});
        }
    }
    return banks;
}

std::vector<Box> Triggers() {
    std::vector<Box> triggers;
    for (int i = 0; i < 44; ++i) {
        triggers.push_back({{0.0f, 1.0f, 2.0f + static_cast<float>(i) * 4.4f}, {20.0f, 3.0f, 0.5f}});
    }
    return triggers;
}

std::vector<Box> Floaters() {
    std::vector<Box> floaters{{{0.0f, 0.6f, 3.0f}, {0.6f, 0.3f, 3.0f}}};
    for (int i = 0; i < 20; ++i) {
        floaters.push_back(
            {{static_cast<float>(i % 5) * 3.0f - 6.0f, 0.6f, 8.0f + static_cast<float>(i) * 4.0f},
             {0.5f, 0.5f, 0.5f}});
    }
    return floaters;
}

void RayOrigins(const std::vector<Vector3>& floaters, std::vector<Vector3>& origins) {
    origins.clear();
    for (const Vector3& at : floaters) {
        // Rays 2n and 2n + 1 belong to floater n, and the caller relies on this order to match
        // hits to bodies.
        origins.push_back(at + Vector3(0.0f, 1.0f, 0.2f));
        origins.push_back(at + Vector3(0.0f, 1.0f, -0.2f));
    }
    const Vector3& kayak = floaters.front();
    for (const float z : {-1.4f, -0.7f, 0.0f, 0.7f, 1.4f}) {
        origins.push_back(kayak + Vector3(0.3f, 1.0f, z));
    }
}

Vector3 Buoyancy(const Vector3& position, bool found, float bedHeight, float mass) {
    if (!found) {
        return Vector3::zero;
    }
    // At the water line the lift equals the weight; half a metre deeper it is double, half a metre
    // higher nothing. With the bed at 0 and y = 0.6, depth is -0.2 and the factor 0.6.
    const float depth = bedHeight + kWaterAboveBed - position.y;
    return {0.0f, mass * 9.81f * std::clamp(1.0f + 2.0f * depth, 0.0f, 2.0f), 0.0f};
}

// Paddled towards a mark gliding up and down the river at a speed that
// shrinks near it, so however long the benchmark runs the kayak travels its
// bed and never leaves it.
Vector3 KayakPush(int step, const Vector3& kayak, const Vector3& velocity) {
    const float mark = 100.0f + 70.0f * std::sin(static_cast<float>(step) * 0.004f);
    // The limit holds until the mark is within 8 m.
    const float speed = std::clamp(0.5f * (mark - kayak.z), -4.0f, 4.0f);
    return {-2.0f * kayak.x - 2.0f * velocity.x, 0.0f, 2.0f * (speed - velocity.z)};
}

}  // namespace levelscene
