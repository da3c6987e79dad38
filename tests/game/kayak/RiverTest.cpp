#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/kayak/River.h"
#include "tests/game/kayak/WaterFixture.h"

namespace {

using engine::Vector3;

class RiverTest : public testsupport::WaterFixture {};

// The surface is searched from 15 above to 35 below the point.
TEST_F(RiverTest, TheLevelIsTheBedWithinTheRayAndTheNoRiverLevelOutsideIt) {
    RiverBed(2.0f);
    RiverSurface(0.0f);
    Steps(1);
    struct Case {
        Vector3 point;
        float level;
    };
    const Case cases[] = {
        {{0, 2, 0}, 2.0f},                    // on the surface
        {{3, 34, -7}, 2.0f},                  // 32 above
        {{0, 40, 0}, River::kNoRiverLevel},   // 38 above: out of reach
        {{0, -12, 0}, 2.0f},                  // 14 under
        {{0, -14, 0}, River::kNoRiverLevel},  // 16 under: the ray starts below the bed
        {{80, 2, 0}, River::kNoRiverLevel},   // beside the bed
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(River::GetWaterLevel(c.point), c.level, 1e-4f) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(RiverTest, OnlyTheRiverLayerIsWater) {
    RiverBed(0.0f, 0.0f, 0);
    RiverSurface(0.0f);
    Steps(1);
    EXPECT_EQ(River::GetWaterLevel({0, 1, 0}), River::kNoRiverLevel);
    EXPECT_EQ(River::GetWaterNormal({0, 1, 0}), Vector3::zero);
}

TEST_F(RiverTest, WithoutAnyRiverEveryPointReportsTheNoRiverLevel) {
    Steps(1);
    EXPECT_EQ(River::GetWaterLevel({0, 0, 0}), River::kNoRiverLevel);
    EXPECT_EQ(River::GetWaterNormal({0, 0, 0}), Vector3::zero);
}

TEST_F(RiverTest, TheNormalIsTheBedsWithoutTheWave) {
    RiverBed(0.0f, 0.5f);  // rising downstream
    RiverSurface(1.0f);
    Steps(1);
    const Vector3 normal = River::GetWaterNormal({4, 1, 6});
    const Vector3 expected = Vector3{0, 1, -0.5f}.Normalized();
    EXPECT_NEAR(normal.x, expected.x, 1e-4f);
    EXPECT_NEAR(normal.y, expected.y, 1e-4f);
    EXPECT_NEAR(normal.z, expected.z, 1e-4f);
}

// With the default wave the surface rises and falls by up to half a metre
// around the bed and moves with time.
TEST_F(RiverTest, TheWaveMovesTheSurfaceAroundTheBed) {
    RiverBed(1.0f);
    River& river = RiverSurface(1.0f);
    Steps(1);
    const Vector3 probe{3, 1, 5};
    const float before = River::GetWaterLevel(probe);
    float largestChange = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        const float level = River::GetWaterLevel(probe);
        EXPECT_LE(std::fabs(level - 1.0f), 0.5f);
        largestChange = std::max(largestChange, std::fabs(level - before));
    }
    EXPECT_GT(largestChange, 0.01f);
    const Vector3 moved = river.GetWaterPosition(probe);
    const float n = moved.y - probe.y;
    EXPECT_NEAR(moved.x - probe.x, 0.5f * n, 1e-5f);
    EXPECT_NEAR(moved.z - probe.z, 0.5f * n, 1e-5f);
}

TEST_F(RiverTest, WithoutTheRiverComponentTheSurfaceIsTheBareBed) {
    RiverBed(1.5f);
    Steps(1);
    EXPECT_NEAR(River::GetWaterLevel({0, 1, 0}), 1.5f, 1e-4f);
}

}  // namespace
