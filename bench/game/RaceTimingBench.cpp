#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/TestRiverEngine.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/GhostProgress.h"
#include "game/ghosts/RaceTiming.h"
#include "game/kayak/CourseProgress.h"
#include "game/progress/LevelData.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"

using benchsupport::AllocationCount;

namespace {

constexpr float kStep = 0.02f;
constexpr float kSampleInterval = 0.1f;
constexpr std::size_t kLongRun = 6000;  // ten minutes of samples
constexpr std::size_t kLevelRun = 750;  // the longest level's run
constexpr const char* kLevelID = "Level_1";

// A slow run down the whole test river, sampled as the recorder samples:
// `samples` frames spread evenly over the centre line.
GhostData RunDownTheRiver(std::size_t samples) {
    const std::vector<engine::Vector3> line = content::TestRiver::CentreLine();
    GhostData ghost;
    ghost.LevelID = kLevelID;
    const float spacing = static_cast<float>(line.size() - 1) / static_cast<float>(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const float at = spacing * static_cast<float>(i);
        const auto point = static_cast<std::size_t>(at);
        GhostData::Frame& frame = ghost.Frames.emplace_back();
        frame.Time = kSampleInterval * static_cast<float>(i + 1);
        frame.Position = engine::Vector3::Lerp(line[point], line[point + 1], at - static_cast<float>(point));
    }
    return ghost;
}

// The test river racing one ghost (the own best) or three (a chosen one,
// the own best beside it and the rival) of `samples` frames each, half a
// minute into the race.
class RaceWithGhosts {
public:
    RaceWithGhosts(int ghosts, std::size_t samples) {
        const GhostData run = RunDownTheRiver(samples);
        m_scene = std::make_unique<benchsupport::TestRiverEngine>([&run, ghosts] {
            engine::GameObject& holder = engine::GameObject::Create("Level 1");
            engine::Object::DontDestroyOnLoad(holder);
            auto& level = holder.AddComponent<LevelData>();
            level.LeaderboardID = kLevelID;
            GameManager::SetLevel(level);
            GameSave::SaveLevelGhost(run);
            if (ghosts > 1) {
                Replay::Ghost = run;
                Replay::Nick = "Chosen";
                Replay::Rival = RaceGhost{run, "Rival", GhostKind::Rival};
            }
        });
        Step();  // the scene's first frame: its starts, the run in its start state
        GameManager::Instance()->StartGame();
        for (int i = 0; i < 1500; ++i) {
            Step();
        }
    }
    ~RaceWithGhosts() {
        Replay::Ghost.reset();
        Replay::Nick.clear();
        Replay::Rival.reset();
        GameManager::CurrentLevel = nullptr;
    }

    void Step() { m_scene->engine().RunFrame(kStep); }

    static std::size_t GhostCount() { return GhostInitializer::Instance()->Ghosts().size(); }

private:
    std::unique_ptr<benchsupport::TestRiverEngine> m_scene;
};

// A whole physics-step frame of the race: the kayak, the river, the ghosts
// following and the gaps measured. Its time against one ghost's is the cost
// of the other two. Arguments: ghosts, frames per ghost.
void BM_RaceStepWithGhosts(benchmark::State& state) {
    RaceWithGhosts race(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    const long long before = AllocationCount();
    for (auto _ : state) {
        race.Step();
    }
    state.counters["ghosts"] = static_cast<double>(RaceWithGhosts::GhostCount());
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaceStepWithGhosts)
    ->Args({1, kLevelRun})
    ->Args({3, kLevelRun})
    ->Args({1, kLongRun})
    ->Args({3, kLongRun})
    ->Unit(benchmark::kMicrosecond);

// What the ghosts add to a step, without the rest of the frame: every
// ghost following the race clock (its two scans over its frames) and the
// timing's step (the kayak's place on the course and each ghost's gap).
void BM_GhostsAndGapsOfAStep(benchmark::State& state) {
    RaceWithGhosts race(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    RaceTiming& timing = *RaceTiming::Instance();
    const std::vector<engine::Ref<GhostPlayback>>& ghosts = GhostInitializer::Instance()->Ghosts();
    const long long before = AllocationCount();
    for (auto _ : state) {
        timing.FixedUpdate();
        for (const engine::Ref<GhostPlayback>& ghost : ghosts) {
            ghost->LateUpdate();
        }
    }
    state.counters["ghosts"] = static_cast<double>(ghosts.size());
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GhostsAndGapsOfAStep)
    ->Args({1, kLevelRun})
    ->Args({3, kLevelRun})
    ->Args({1, kLongRun})
    ->Args({3, kLongRun})
    ->Unit(benchmark::kMicrosecond);

// The timing's step alone: the kayak's place and the gap to each ghost.
void BM_GapsOfAStep(benchmark::State& state) {
    RaceWithGhosts race(static_cast<int>(state.range(0)), kLongRun);
    RaceTiming& timing = *RaceTiming::Instance();
    const long long before = AllocationCount();
    for (auto _ : state) {
        timing.FixedUpdate();
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["racing"] = RaceState::Current()->CurrentState() == RaceState::State::Running ? 1.0 : 0.0;
}
BENCHMARK(BM_GapsOfAStep)->Arg(1)->Arg(3)->Unit(benchmark::kNanosecond);

// The time a 6,000-frame ghost reached a point of the river, for points
// swept down the course.
void BM_GhostProgressLookup(benchmark::State& state) {
    const CourseProgress course(content::TestRiver::CentreLine());
    const GhostProgress ghost(RunDownTheRiver(kLongRun).Frames, course);
    const float reach = ghost.Reach();
    float along = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ghost.TimeAt(along));
        along = along + 0.37f < reach ? along + 0.37f : 0.0f;
    }
}
BENCHMARK(BM_GhostProgressLookup)->Unit(benchmark::kNanosecond);

// The kayak's place on the course, as each step finds it.
void BM_CourseProgressOfTheKayak(benchmark::State& state) {
    const std::vector<engine::Vector3> line = content::TestRiver::CentreLine();
    const CourseProgress course(line);
    std::size_t point = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(course.Along(line[point] + engine::Vector3(1.5f, 0.2f, 0.3f)));
        point = point + 1 < line.size() ? point + 1 : 0;
    }
}
BENCHMARK(BM_CourseProgressOfTheKayak)->Unit(benchmark::kNanosecond);

}  // namespace
