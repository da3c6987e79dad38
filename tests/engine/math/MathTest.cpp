/*
 * Checks the engine's math against known values and properties: angles, rotations, colour
 * blending, matrix inversion, random numbers and noise. Rotations are compared by the angle
 * between them or by what they do to a vector, within a tolerance, because floating-point results
 * may differ in their last digits. The random tests share one global stream, so each seeds it or
 * makes an Engine before relying on what it draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Perlin.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {

// Compares each axis on its own, so a failure shows which component is off. The tolerance is
// absolute and applies per component, not to the distance between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerAngles, TurningLeftIsStoredAsAnAngleBelow360) {
    // -10 degrees comes back as -10 + 360 = 350.
    ExpectNear(Quaternion::Euler(0, -10, 0).EulerAngles(), {0, 350, 0}, 1e-3f);
    // Tiny negative noise stays near zero instead of wrapping to 360.
    EXPECT_NEAR(ToStorageAngleRange(-0.001f), -0.001f, 1e-6f);
    // A hundredth of a degree below zero already wraps, so the cut-off for noise lies between
    // 0.001 and 0.01.
    EXPECT_NEAR(ToStorageAngleRange(-0.01f), 359.99f, 1e-3f);
    EXPECT_NEAR(ToStorageAngleRange(370.0f), 10.0f, 1e-3f);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 45, 5}, {0, 180, 0}, {80, 300, 270}};
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(::testing::Message() << angles.x << " " << angles.y << " " << angles.z);
        Quaternion q = Quaternion::Euler(angles);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Different angle triples can describe the same rotation, so the rotations are compared
        // and not the angles.
        EXPECT_NEAR(Quaternion::Angle(q, back), 0.0f, 0.05f);
    }
}

TEST(EulerAngles, AppliesZThenXThenYAboutWorldAxes) {
    Quaternion combined = Quaternion::Euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts first: 50 degrees about z, then 30 about
    // x, then 40 about y.
    Quaternion stepwise = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(50, Vector3::forward);
    EXPECT_NEAR(Quaternion::Angle(combined, stepwise), 0.0f, 0.05f);
}

TEST(Quaternion, PositiveYawTurnsForwardTowardsRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    // Pitch has the opposite feel to yaw: a negative angle lifts forward towards up.
    ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::forward, Vector3::up);
}

// The same rotation written with the opposite sign must not send the blend
// the long way round.
TEST(Quaternion, LerpTakesTheShorterArcAndClampsItsFactor) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 50, 0);
    // All four components change sign, which leaves the rotation itself the same. Halfway from 10
    // to 50 degrees must still be 30.
    const Quaternion negatedTo{-to.x, -to.y, -to.z, -to.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(from, negatedTo, 0.5f), Quaternion::Euler(0, 30, 0)), 0.0f,
                0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(from, to, 2.0f), to), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(from, to, -1.0f), from), 0.0f, 0.05f);
}

TEST(Color, LerpBlendsEveryChannelAndClampsItsFactor) {
    constexpr Color from{0.0f, 0.2f, 1.0f, 0.0f};
    constexpr Color to{1.0f, 0.6f, 0.0f, 1.0f};
    struct Case {
        float t;
        Color expected;
    };
    // At t = 0.25 green is 0.2 + 0.25 * 0.4 = 0.3 and blue is 1 - 0.25 = 0.75. Factors outside 0
    // to 1 must give an end colour.
    for (const Case& c : {Case{0.25f, {0.25f, 0.3f, 0.75f, 0.25f}}, Case{-1.0f, from}, Case{2.0f, to}}) {
        const Color blended = Color::Lerp(from, to, c.t);
        EXPECT_NEAR(blended.r, c.expected.r, 1e-6f) << c.t;
        EXPECT_NEAR(blended.g, c.expected.g, 1e-6f) << c.t;
        EXPECT_NEAR(blended.b, c.expected.b, 1e-6f) << c.t;
        EXPECT_NEAR(blended.a, c.expected.a, 1e-6f) << c.t;
    }
}

TEST(Matrix4x4, TrsInverseUndoesTheTransform) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 2, 2});
    Vector3 p{0.5f, -4.0f, 9.0f};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Random, SameSeedGivesSameSequenceAndRangesHold) {
    Random::InitState(42);
    float first[5];
    for (float& v : first) {
        v = Random::value();
    }
    // Seeding again rewinds the stream, so the five draws must repeat exactly, hence EXPECT_EQ on
    // floats.
    Random::InitState(42);
    for (float v : first) {
        EXPECT_EQ(Random::value(), v);
    }
    for (int i = 0; i < 10000; ++i) {
        // The integer range leaves out its upper bound, while the float range may return it.
        int n = Random::Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        float f = Random::Range(-2.0f, 5.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
    }
}

// Nothing drawn in one run (a test, a game) moves what the next one draws.
TEST(Random, EveryEngineStartsTheStreamAtTheDefaultSeed) {
    Random::InitState(Random::kDefaultSeed);
    const float first = Random::value();
    const int second = Random::Range(0, 1000);
    // Moves the stream away from the default seed, so the match below can come only from making
    // the Engine.
    Random::InitState(99);
    {
        const Engine engine;
        EXPECT_EQ(Random::value(), first);
        // An extra draw leaves the stream at another place before the second Engine starts it
        // over.
        Random::value();
    }
    const Engine engine;
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

TEST(Perlin, NoiseStaysInUnitRangeAndIsSmooth) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Uneven step sizes put the samples between whole coordinates, and x runs from -10 to
            // about 24.4, so negative input is covered too.
            float x = i * 0.173f - 10.0f, y = j * 0.219f + 3.0f;
            float n = Perlin::Noise(x, y);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            EXPECT_NEAR(Perlin::Noise(x + 0.001f, y), n, 0.01f);
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // A constant result would pass the range and smoothness checks, so the samples must also
    // spread out.
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
}

}  // namespace
