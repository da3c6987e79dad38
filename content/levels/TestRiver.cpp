/*
 * Computes the course as points from fixed lengths and one arc, then wraps them in a description
 * that is handed to the level builder. The finish is read back from those points, so it follows a
 * changed length or bend, while the start stays at z = 0, past the upstream margin. Nothing is
 * kept between calls.
 */
#include "content/levels/TestRiver.h"

#include "content/levels/LevelBuilder.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace content {

namespace {

using engine::Vector3;

constexpr float kStraightLength = 60.0f;
constexpr float kBendRadius = 40.0f;
constexpr float kBendDegrees = 30.0f;
constexpr float kRunOutLength = 30.0f;
constexpr float kBankHeight = 3.0f;
constexpr float kUpstreamMargin = 10.0f;

}  // namespace

std::vector<Vector3> TestRiver::CentreLine() {
    std::vector<Vector3> line;
    for (float z = -kUpstreamMargin; z <= kStraightLength; z += 1.0f) {
        line.push_back({0.0f, 0.0f, z});
    }
    const Vector3 bendCentre{kBendRadius, 0.0f, kStraightLength};
    const float bend = kBendDegrees * engine::Mathf::Deg2Rad;
    // Arc length rounded down to whole steps: 40 * 0.524 = 20.9 gives 20, each about 1.05 m.
    const int bendSteps = static_cast<int>(kBendRadius * bend);
    // Starts at 1 because angle 0 would repeat the straight's last point.
    for (int i = 1; i <= bendSteps; ++i) {
        const float angle = bend * static_cast<float>(i) / static_cast<float>(bendSteps);
        line.push_back(bendCentre +
                       Vector3(-kBendRadius * std::cos(angle), 0.0f, kBendRadius * std::sin(angle)));
    }
    // Tangent where the arc ends, so the run-out joins without a kink.
    const Vector3 heading{std::sin(bend), 0.0f, std::cos(bend)};
    // A copy, since the loop's push_back may reallocate the vector.
    const Vector3 bendEnd = line.back();
    for (float along = 1.0f; along <= kRunOutLength; along += 1.0f) {
        line.push_back(bendEnd + heading * along);
    }
    return line;
}

Vector3 TestRiver::StartPosition() {
    return {0.0f, 0.3f, 0.0f};
}

LevelDescription TestRiver::Description() {
    LevelDescription river;
    river.theme = LevelThemeType::Jungle;
    const std::vector<Vector3> line = CentreLine();
    for (const Vector3& point : line) {
        river.centreLine.push_back({point, kHalfWidth * 2, kBankHeight});
    }
    river.camera.prewarm = {{0.0f, 3.0f, -6.0f}, {4.0f, 4.0f, 4.0f}, {0.0f, 0.5f, 4.0f}};
    river.camera.running = {{0.0f, 4.0f, -7.0f}, {3.0f, 5.0f, 5.0f}, {0.0f, 0.5f, 6.0f}};
    river.camera.levelEnd = {{3.0f, 3.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, {0.0f, 0.5f, 0.0f}};
    // Two points short of the end, leaving river beyond the finish; the point before gives its
    // heading, here 30 degrees.
    const Vector3 end = line[line.size() - 3];
    const Vector3 before = line[line.size() - 4];
    const float heading = std::atan2(end.x - before.x, end.z - before.z) * engine::Mathf::Rad2Deg;
    river.finish = {{end, heading}, kHalfWidth * 2};
    river.kayak.placement = {StartPosition(), 0.0f};
    return river;
}

void TestRiver::Build() {
    LevelBuilder::Build(Description());
}

}  // namespace content
