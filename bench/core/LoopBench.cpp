/*
 * Measures what the engine's frame loop and its sequences cost when the scripts do no work of
 * their own. Each benchmark fills an engine of its own and runs one frame before the timing
 * starts, so first-frame work stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void FixedUpdate() override {}
    void Update() override {}
};

class Waiter : public engine::Behaviour {
public:
    engine::Sequence WaitOneFrame() { co_await engine::NextFrame(); }
};

// Whole frames (one fixed step each) with N objects whose Update and
// FixedUpdate do nothing: the loop's own cost.
void BM_FrameWithIdleObjects(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < objects; ++i) {
        engine::GameObject::Create("idle").AddComponent<Idle>();
    }
    engine.RunFrame(engine::Time::kFixedDeltaTime);  // their Start
    for (auto _ : state) {
        engine.RunFrame(engine::Time::kFixedDeltaTime);
    }
    // kIsRate divides by the elapsed time and kInvert flips the result into seconds per object:
    // 100 iterations of 2000 objects in 0.2 s make 1,000,000 a second, shown as 1 microsecond.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Starting N sequences that each wait one frame, and the frame that ends them.
void BM_StartAndFinishSequences(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto& waiter = engine::GameObject::Create("waiter").AddComponent<Waiter>();
    engine.RunFrame(engine::Time::kFixedDeltaTime);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            waiter.StartSequence(waiter.WaitOneFrame());
        }
        engine.RunFrame(engine::Time::kFixedDeltaTime);
    }
    // The figure covers finishing as well as starting, so it holds only if no sequence outlived
    // its frame. Checking after the loop keeps this out of the timing.
    if (engine.sequences().RunningCount() != 0) {
        state.SkipWithError("sequences were still running after their frame");
    }
    state.counters["per_sequence"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndFinishSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
