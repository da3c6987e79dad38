#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kStoredKeys = 10000;
constexpr size_t kGhostFrames = 600;

// One store of 10,000 keys for every benchmark, filled once: filling it is not
// what is measured.
struct FilledStore {
    FilledStore() : store(engine::DataFolder::SettingsFile(folder.path())) {
        for (int i = 0; i < kStoredKeys; ++i) {
            keys.push_back("Level" + std::to_string(i / 100) + ".Best" + std::to_string(i % 100));
            store.SetInt(keys.back(), i);
        }
    }

    testsupport::TempFolder folder;
    engine::Store store;
    std::vector<std::string> keys;
};

FilledStore& Filled() {
    static FilledStore filled;
    return filled;
}

std::vector<engine::Vector3> GhostPath() {
    std::vector<engine::Vector3> path(kGhostFrames);
    for (size_t i = 0; i < path.size(); ++i) {
        float t = static_cast<float>(i) * 0.1f;
        path[i] = {0.3f * t, 0.02f * t, 4.5f * t};
    }
    return path;
}

// Times each call on its own so the tail shows: a commit now and then also
// folds the write-ahead log back into the file.
template <typename Call>
void MeasureEachCall(benchmark::State& state, Call&& call) {
    std::vector<double> micros;
    size_t index = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        call(index++);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

void BM_SetInt(benchmark::State& state) {
    FilledStore& filled = Filled();
    MeasureEachCall(state, [&](size_t i) {
        filled.store.SetInt(filled.keys[i * 7919 % filled.keys.size()], static_cast<int32_t>(i));
    });
}

void BM_GetInt(benchmark::State& state) {
    FilledStore& filled = Filled();
    MeasureEachCall(state, [&](size_t i) {
        benchmark::DoNotOptimize(filled.store.GetInt(filled.keys[i * 7919 % filled.keys.size()]));
    });
}

void BM_SetVector3Array600(benchmark::State& state) {
    FilledStore& filled = Filled();
    std::vector<engine::Vector3> path = GhostPath();
    MeasureEachCall(state,
                    [&](size_t i) { filled.store.SetVector3Array("Ghost" + std::to_string(i % 10), path); });
}

void BM_GetVector3Array600(benchmark::State& state) {
    FilledStore& filled = Filled();
    filled.store.SetVector3Array("Ghost", GhostPath());
    std::vector<engine::Vector3> path;
    MeasureEachCall(state, [&](size_t) {
        filled.store.GetVector3Array("Ghost", path);
        benchmark::DoNotOptimize(path.data());
    });
}

// One iteration is one race of a minute at 60 frames a second, saving as the
// game does: the coins and the clock twice a second, the ghost so far at four
// checkpoints, and at the finish the whole ghost and the best time. Every
// store call is timed; over the races the log grows long again and again, so
// its folds back into the file fall inside them.
void BM_RaceSaves(benchmark::State& state) {
    constexpr int kRaceFrames = 3600;
    constexpr int kFramesPerSave = 30;
    constexpr int kCheckpoints = 4;
    FilledStore& filled = Filled();
    std::vector<engine::Vector3> ghost(kRaceFrames, engine::Vector3(0.3f, 0.02f, 4.5f));
    double longest = 0.0;
    int overOneMillisecond = 0;
    const auto timed = [&](auto&& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        const double micros = std::chrono::duration<double, std::micro>(end - start).count();
        longest = std::max(longest, micros);
        overOneMillisecond += micros > 1000.0 ? 1 : 0;
    };
    const int foldsBefore = filled.store.checkpoints();
    int race = 0;
    for (auto _ : state) {
        for (int frame = kFramesPerSave; frame <= kRaceFrames; frame += kFramesPerSave) {
            timed([&] { filled.store.SetInt("Coins", race * 1000 + frame); });
            timed([&] { filled.store.SetFloat("RaceClock", static_cast<float>(frame) / 60.0f); });
            if (frame % (kRaceFrames / kCheckpoints) == 0) {
                const std::span<const engine::Vector3> sofar(ghost.data(), static_cast<size_t>(frame));
                timed([&] { filled.store.SetVector3Array("CheckpointGhost", sofar); });
            }
        }
        timed([&] { filled.store.SetVector3Array("Ghost" + std::to_string(race % 16), ghost); });
        timed([&] { filled.store.SetFloat("Best" + std::to_string(race % 16), 60.0f - race * 0.01f); });
        ++race;
    }
    state.counters["longest_call_us"] = longest;
    state.counters["calls_over_1ms"] = overOneMillisecond;
    state.counters["log_folds"] = filled.store.checkpoints() - foldsBefore;
}

}  // namespace

BENCHMARK(BM_RaceSaves)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetInt);
BENCHMARK(BM_GetInt);
BENCHMARK(BM_SetVector3Array600);
BENCHMARK(BM_GetVector3Array600);
