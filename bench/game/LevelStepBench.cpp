/*
 * Times three things on the test river: a step of a full level, a step with one paddle stroke
 * held, and a single water level query. Each benchmark builds its own LevelScene, whose
 * constructor places the objects, runs a frame, starts the game and runs a second frame, so the
 * timed loops begin in a started game. The two step benchmarks run 50 more steps before they read
 * the allocation counter, then report its growth per iteration beside the time.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/TestRiverEngine.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/Player.h"
#include "game/kayak/River.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/Trigger_SpeedBoost.h"
#include "game/level_objects/Whirlpool.h"

using benchsupport::AllocationCount;

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A level-sized scene on the test river: the kayak under autopilot, 20
// floating props, 5 geysers, 3 whirlpools, 10 boost pads and 30 coin-sized
// trigger volumes.
class LevelScene {
public:
    // Without extras: only the river, the kayak and the floating props.
    explicit LevelScene(bool extras = true) {
        const auto line = content::TestRiver::CentreLine();
        for (int i = 0; i < 20; ++i) {
            GameObject& prop = GameObject::Create("Log");
            // Props alternate sides, even ones at -2.5 in x and odd ones at +2.5, four points
            // apart: i = 0 takes point 15 and i = 19 takes point 91.
            prop.transform().SetPosition(line[static_cast<size_t>(15 + i * 4)] +
                                         Vector3(i % 2 ? 2.5f : -2.5f, 0.3f, 0));
            prop.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 1.5f});
            prop.AddComponent<engine::Rigidbody>();
            prop.AddComponent<FloatingObject>();
        }
        if (extras) {
            AddHazardsAndTriggers(line);
        }
        // The props and hazards are all in place before this first frame. The autopilot is added
        // only after it, and gets its line before another frame can run with it.
        m_engine.RunFrame(kStep);
        if (extras) {
            Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = line;
        }
        GameManager::Instance()->StartGame();
        m_engine.RunFrame(kStep);
    }

    void Step() { m_engine.RunFrame(kStep); }

private:
    static void AddHazardsAndTriggers(const std::vector<Vector3>& line) {
        for (int i = 0; i < 5; ++i) {
            GameObject& geyser = GameObject::Create("Geysir");
            geyser.transform().SetPosition(line[static_cast<size_t>(20 + i * 15)]);
            geyser.AddComponent<Geysir>();
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& whirl = GameObject::Create("Whirlpool");
            // Set 3 to the side with a radius of 2, the volume spans x offsets 1 to 5 and so
            // leaves the centre line point itself free.
            whirl.transform().SetPosition(line[static_cast<size_t>(30 + i * 25)] + Vector3(3.0f, 0, 0));
            auto& volume = whirl.AddComponent<engine::SphereCollider>();
            volume.SetTrigger(true);
            volume.SetRadius(2.0f);
            whirl.AddComponent<Whirlpool>();
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& pad = GameObject::Create("Boost");
            pad.transform().SetPosition(line[static_cast<size_t>(12 + i * 9)]);
            auto& volume = pad.AddComponent<engine::BoxCollider>();
            volume.SetTrigger(true);
            volume.SetSize({3, 2, 3});
            pad.AddComponent<Trigger_SpeedBoost>();
        }
        // The last coin takes point 11 + 29 * 3 = 98, the highest index used in this scene. The
        // centre line must therefore have at least 99 points, as the indexing has no bounds check.
        for (int i = 0; i < 30; ++i) {
            GameObject& coin = GameObject::Create("Coin");
            coin.transform().SetPosition(line[static_cast<size_t>(11 + i * 3)] + Vector3(0, 0.5f, 0));
            auto& volume = coin.AddComponent<engine::SphereCollider>();
            volume.SetTrigger(true);
            volume.SetRadius(0.4f);
        }
    }

    benchsupport::TestRiverEngine m_scene;
    // Must stay declared after m_scene: members are initialised in declaration order, and this
    // reference is taken from it.
    engine::Engine& m_engine = m_scene.engine();
};

void BM_LevelPhysicsStep(benchmark::State& state) {
    LevelScene scene;
    for (int i = 0; i < 50; ++i) {
        scene.Step();  // settle the pairs and caches
    }
    // Read after the warm-up, so that building the scene and the first second of play (50 steps of
    // 0.02 s) do not count as allocations of a step.
    const long long before = AllocationCount();
    for (auto _ : state) {
        scene.Step();
    }
    // For the budget share, 1000 steps stand for 20 s of play. If they take 0.5 s, the counter
    // holds 0.2, its rate is 0.4 and the inverse is 2.5 percent.
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / steps;
    // Seconds per step over the 0.02 s step, in percent.
    state.counters["budget_share_pct"] =
        benchmark::Counter(steps * kStep / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

// The kayak with one stroke held down among the floating props: the stroke
// step and the floating step run every physics step and must not allocate.
void BM_HeldStrokeStep(benchmark::State& state) {
    // Without extras there is no autopilot either, so the stroke set below is the only paddling
    // this benchmark asks for.
    LevelScene scene(false);
    engine::Input::SetPointer(true, {0, 0});
    Player::Instance()->SetPaddling(Player::Direction::Left, true);
    for (int i = 0; i < 50; ++i) {
        scene.Step();
    }
    const long long before = AllocationCount();
    for (auto _ : state) {
        scene.Step();
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // Lets go of the pointer pressed above, so that the hold does not outlast this run.
    engine::Input::Reset();
}
BENCHMARK(BM_HeldStrokeStep)->Unit(benchmark::kMicrosecond);

// The scene is not stepped inside the loop, so only the query is timed, against a river that stays
// as it was. The probe moves 0.37 down the river each time, so that successive queries differ. The
// limit is tested before the move: from 20 it climbs to about 80.31, then returns to 0.
void BM_GetWaterLevel(benchmark::State& state) {
    LevelScene scene;
    Vector3 probe{0.3f, 0.2f, 20.0f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(River::GetWaterLevel(probe));
        probe.z = probe.z > 80.0f ? 0.0f : probe.z + 0.37f;
    }
}
BENCHMARK(BM_GetWaterLevel)->Unit(benchmark::kNanosecond);

}  // namespace
