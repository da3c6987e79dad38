#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/TestRiverEngine.h"
#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"

namespace {

constexpr int kSamples = 600;
constexpr float kSampleInterval = 0.12f;
constexpr float kFrame = 1.0f / 60.0f;

// A 72-second run sampled as the recorder samples: 600 frames down a
// winding river.
GhostData LongRun() {
    GhostData ghost;
    ghost.LevelID = "Level_1";
    for (int i = 1; i <= kSamples; ++i) {
        const float t = kSampleInterval * static_cast<float>(i);
        GhostData::Frame& frame = ghost.Frames.emplace_back();
        frame.Time = t;
        frame.Position = {3.0f * std::sin(t * 0.2f), 0.1f, 4.5f * t};
        frame.BoatRotation = engine::Quaternion::Euler(0.0f, 25.0f * std::cos(t * 0.2f), 0.0f);
        frame.PaddleRotation = engine::Quaternion::Euler(0.0f, 0.0f, 40.0f * std::sin(t * 4.0f));
    }
    return ghost;
}

// The two scans alone, for race times swept over the whole run a frame apart.
void BM_GhostBracketingScans(benchmark::State& state) {
    const GhostData ghost = LongRun();
    const float end = ghost.Frames.back().Time;
    float raceTime = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GhostPlayback::FindBracket(ghost.Frames, raceTime));
        raceTime = raceTime + kFrame < end ? raceTime + kFrame : 0.0f;
    }
}
BENCHMARK(BM_GhostBracketingScans)->Unit(benchmark::kNanosecond);

// One frame of a real ghost following the race clock half-way through its
// run: the scans, the blends and the transform writes.
void BM_GhostFollowFrame(benchmark::State& state) {
    Replay::Ghost = LongRun();
    benchsupport::TestRiverEngine scene;
    engine::Engine& engine = scene.engine();
    GameManager::Instance()->StartGame();
    const int halfWay = static_cast<int>(kSamples * kSampleInterval / 2.0f / kFrame);
    for (int i = 0; i < halfWay; ++i) {
        engine.RunFrame(kFrame);
    }
    GhostPlayback& ghost = *GhostInitializer::Instance()->Ghosts().front();
    for (auto _ : state) {
        ghost.LateUpdate();
    }
    Replay::Ghost.reset();
}
BENCHMARK(BM_GhostFollowFrame)->Unit(benchmark::kNanosecond);

}  // namespace
