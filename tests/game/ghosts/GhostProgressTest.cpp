#include "game/ghosts/GhostProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/kayak/CourseProgress.h"

namespace {

using engine::Vector3;

// A straight river of 200 m down the z axis.
CourseProgress Straight() {
    return CourseProgress({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 200.0f}});
}

GhostData::Frame At(float time, float x, float z) {
    GhostData::Frame frame;
    frame.Time = time;
    frame.Position = {x, 0.1f, z};
    return frame;
}

// Five metres a second from 0.1 s to 20 s, as the recorder samples.
std::vector<GhostData::Frame> SteadyRun() {
    std::vector<GhostData::Frame> frames;
    for (int i = 1; i <= 200; ++i) {
        const float time = 0.1f * static_cast<float>(i);
        frames.push_back(At(time, 0.0f, 5.0f * time));
    }
    return frames;
}

TEST(GhostProgressTest, TheTimeAtADistanceLiesBetweenTheTwoFramesAroundIt) {
    const GhostProgress ghost(SteadyRun(), Straight());
    EXPECT_FLOAT_EQ(ghost.Reach(), 100.0f);
    EXPECT_NEAR(ghost.TimeAt(50.0f).value_or(-1.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(ghost.TimeAt(51.25f).value_or(-1.0f), 10.25f, 1e-4f);
    EXPECT_NEAR(ghost.TimeAt(100.0f).value_or(-1.0f), 20.0f, 1e-4f);
    EXPECT_FALSE(ghost.TimeAt(0.2f).has_value()) << "before its first frame";
    EXPECT_FALSE(ghost.TimeAt(100.5f).has_value()) << "beyond where it got";
    EXPECT_FALSE(GhostProgress({}, Straight()).TimeAt(0.0f).has_value());
}

// Each fault is put into the steady run between 8 and 12 seconds; the
// times read back stay those of the run around the fault, never a leap.
TEST(GhostProgressTest, FramesBackwardsOffTheRiverOrLeapingAheadAreLeftOut) {
    struct Case {
        const char* fault;
        GhostData::Frame (*spoil)(const GhostData::Frame& frame);
    };
    const Case cases[] = {
        {"backwards",
         [](const GhostData::Frame& f) {
             return At(f.Time, 0.0f, 40.0f - (f.Time - 8.0f) * 5.0f);
         }},
        {"off the river",
         [](const GhostData::Frame& f) {
             return At(f.Time, 300.0f, f.Position.z);
         }},
        {"leaping ahead",
         [](const GhostData::Frame& f) {
             return At(f.Time, 0.0f, 190.0f);
         }},
        {"standing",
         [](const GhostData::Frame& f) {
             return At(f.Time, 0.0f, 40.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<GhostData::Frame> frames = SteadyRun();
        for (GhostData::Frame& frame : frames) {
            if (frame.Time > 8.0f && frame.Time < 12.0f) {
                frame = c.spoil(frame);
            }
        }
        const GhostProgress ghost(frames, Straight());
        EXPECT_FLOAT_EQ(ghost.Reach(), 100.0f);
        float previous = ghost.TimeAt(1.0f).value_or(-1.0f);
        for (float along = 1.25f; along <= 100.0f; along += 0.25f) {
            const std::optional<float> time = ghost.TimeAt(along);
            ASSERT_TRUE(time.has_value()) << along;
            EXPECT_GE(*time, previous) << along;
            // The run's own frames around the fault, 8 s to 12 s: the time
            // there is spread over the 20 m it covers.
            EXPECT_LT(*time - previous, 4.0f * 0.25f / 20.0f + 0.05f) << along;
            previous = *time;
        }
    }
}

TEST(GhostProgressTest, ARunThatNeverGetsPastAPointHasNoTimeThere) {
    std::vector<GhostData::Frame> frames = SteadyRun();
    frames.resize(100);  // stops at 50 m
    const GhostProgress ghost(frames, Straight());
    EXPECT_FLOAT_EQ(ghost.Reach(), 50.0f);
    EXPECT_FALSE(ghost.TimeAt(60.0f).has_value());
}

// Round an island on a bend: the kayak on the inside, the ghost on the
// outside, longer way, at the same speed. Along the river both are where
// the bend's angle puts them, so the gap grows evenly to the ghost's
// extra time, however far apart the two boats are.
TEST(GhostProgressTest, AGhostTakingTheOtherSideOfAnIslandTrailsByItsTimeDifference) {
    constexpr float kRadius = 40.0f;
    constexpr float kInside = 36.0f;
    constexpr float kOutside = 44.0f;
    constexpr float kSpeed = 5.0f;
    constexpr float kQuarter = engine::Mathf::PI * 0.5f;
    // Arcs about the river's bend centre, the river's own of kRadius.
    const auto arcPoint = [](float radius, float angle) {
        return Vector3{kRadius - radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
    };
    std::vector<Vector3> line;
    for (int i = 0; i <= 90; ++i) {
        line.push_back(arcPoint(kRadius, kQuarter * static_cast<float>(i) / 90.0f));
    }
    const CourseProgress course(line);
    std::vector<GhostData::Frame> ghostFrames;
    const float ghostTotal = kOutside * kQuarter / kSpeed;
    for (float t = 0.1f; t <= ghostTotal; t += 0.1f) {
        const Vector3 at = arcPoint(kOutside, kSpeed * t / kOutside);
        ghostFrames.push_back(At(t, at.x, at.z));
    }
    const GhostProgress ghost(ghostFrames, course);
    const float kayakTotal = kInside * kQuarter / kSpeed;
    const float difference = kayakTotal - ghostTotal;  // the kayak's lead, negative
    for (float t = 1.0f; t < kayakTotal - 0.2f; t += 0.5f) {
        const float along = course.Along(arcPoint(kInside, kSpeed * t / kInside));
        const std::optional<float> ghostTime = ghost.TimeAt(along);
        ASSERT_TRUE(ghostTime.has_value()) << t;
        const float gap = t - *ghostTime;
        EXPECT_NEAR(gap, difference * t / kayakTotal, 0.3f) << t;
    }
}

}  // namespace
