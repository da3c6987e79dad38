/*
 * Checks how FrameStats keeps a limited number of frame times, sums them up as median, 99th
 * percentile and maximum, splits a frame into phases and writes the result as JSON. Frame makes
 * simple samples for the summary and JSON tests. The phase test calls Times directly with made-up
 * pass times and needs no stored frames.
 */
#include "engine/render/FrameStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::FrameStats;
using engine::FrameTimes;

// Makes a sample whose swap is half its frame time, so a summary that mixed up the two would show
// different numbers. The other phases are left as FrameTimes sets them.
FrameTimes Frame(double milliseconds) {
    FrameTimes times;
    times.frame = milliseconds;
    times.swap = milliseconds / 2.0;
    return times;
}

TEST(FrameStatsTest, MedianNinetyNinthPercentileAndMaximumOfTheFramesKept) {
    struct Case {
        const char* what;
        int capacity;
        int frames;  // frame i takes i + 1 ms
        FrameStats::Summary expected;
    };
    // With 1 to 100 ms the median is 51, the upper of the two middle values and not their average
    // of 50.5. After 150 frames only 51 to 150 ms are left, so the median moves to 101 and both
    // the 99th percentile and the maximum are 150.
    for (const Case& c : {Case{"none yet", 10, 0, {0.0, 0.0, 0.0}}, Case{"one", 10, 1, {1.0, 1.0, 1.0}},
                          Case{"a hundred", 100, 100, {51.0, 100.0, 100.0}},
                          Case{"the oldest dropped", 100, 150, {101.0, 150.0, 150.0}}}) {
        SCOPED_TRACE(c.what);
        FrameStats stats(static_cast<size_t>(c.capacity));
        for (int frame = 0; frame < c.frames; ++frame) {
            stats.Add(Frame(frame + 1.0));
        }
        const FrameStats::Summary whole = stats.Of(0);
        EXPECT_DOUBLE_EQ(whole.median, c.expected.median);
        EXPECT_DOUBLE_EQ(whole.p99, c.expected.p99);
        EXPECT_DOUBLE_EQ(whole.max, c.expected.max);
        // Counts the frames ever added, not those kept: 150 with a capacity of 100.
        EXPECT_EQ(stats.frames(), c.frames);
        // Index 0 is the newest frame, whose time in ms equals the number of frames added; with
        // none it gives 0.
        EXPECT_DOUBLE_EQ(stats.FrameMilliseconds(0), c.frames > 0 ? c.frames : 0.0);
    }
}

// The renderer's own phases come out as they are; the scene is the rest of
// its render phase, the simulation the engine's frame without it.
TEST(FrameStatsTest, PhasesFromTheRenderersPassesAndTheFramesTwoHalves) {
    engine::Renderer::PassTimes passes;
    passes.shadow = 2.0;
    passes.scene = 5.0;
    passes.effects = 1.0;
    passes.post = 3.0;
    passes.ui = 0.5;
    passes.total = 12.0;

    // The frame is 14 + 4 = 18 and the simulation 14 - 12 = 2. The scene is 12 - 2 - 1 - 3 - 0.5 =
    // 5.5, not the 5.0 measured, so time between the passes is not lost and the phases add up to
    // 18 again.
    const FrameTimes times = FrameStats::Times(passes, 14.0, 4.0);

    EXPECT_DOUBLE_EQ(times.frame, 18.0);
    EXPECT_DOUBLE_EQ(times.simulation, 2.0);
    EXPECT_DOUBLE_EQ(times.shadow, 2.0);
    EXPECT_DOUBLE_EQ(times.scene, 5.5);
    EXPECT_DOUBLE_EQ(times.effects, 1.0);
    EXPECT_DOUBLE_EQ(times.post, 3.0);
    EXPECT_DOUBLE_EQ(times.ui, 0.5);
    EXPECT_DOUBLE_EQ(times.swap, 4.0);
}

TEST(FrameStatsTest, JsonLineHoldsTheFramesTheWholeFrameAndEveryPhase) {
    FrameStats stats(10);
    for (double milliseconds : {10.0, 20.0, 30.0}) {
        stats.Add(Frame(milliseconds));
    }

    const std::string line = stats.ToJson();

    EXPECT_EQ(line.find('\n'), std::string::npos);
    const nlohmann::json json = nlohmann::json::parse(line);
    EXPECT_EQ(json["frames"], 3);
    EXPECT_DOUBLE_EQ(json["median_ms"].get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(json["max_ms"].get<double>(), 30.0);
    for (const char* phase : {"simulation", "ui", "effects", "shadow", "scene", "post", "swap"}) {
        SCOPED_TRACE(phase);
        // Must stop the test when the phase is missing: reading an absent key of a const json
        // object is undefined.
        ASSERT_TRUE(json.contains(phase));
        for (const char* figure : {"median_ms", "p99_ms", "max_ms"}) {
            EXPECT_TRUE(json[phase].contains(figure)) << figure;
        }
    }
    // Half of the longest frame, 30 ms, as Frame sets it.
    EXPECT_DOUBLE_EQ(json["swap"]["max_ms"].get<double>(), 15.0);
}

}  // namespace
