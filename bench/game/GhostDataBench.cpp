/*
 * Times a generated ghost run on its way to JSON text and back, and to a store file and back. The
 * text benchmarks stay in memory, while the other two go through GameSave with an engine and store
 * that StoredGhost sets up first. All four use the same 600-frame ghost, so their times can be set
 * side by side.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/store/Store.h"
#include "game/ghost_data/GhostData.h"
#include "game/save/GameSave.h"
#include "tests/support/TempFolder.h"

namespace {

// A 60-second run: a frame every 0.1 s down a winding river, the boat
// yawing and rocking, the paddle swinging.
GhostData SixtySecondGhost() {
    GhostData ghost;
    ghost.LevelID = "Level_7";
    ghost.Boat = "Kayak_Yellow";
    ghost.Helmet = "DefaultRed";
    ghost.Paddle = "DefaultWooden";
    for (int i = 1; i <= 600; ++i) {
        // Computed from the index instead of summed, so rounding errors do not pile up: frame 1 is
        // at 0.1 s and frame 600 at 60 s, where z is 4.5 * 60 = 270.
        const float t = 0.1f * static_cast<float>(i);
        GhostData::Frame& frame = ghost.Frames.emplace_back();
        frame.Time = t;
        frame.Position = {3.0f * std::sin(t * 0.2f), 0.05f * std::sin(t * 3.0f), 4.5f * t};
        frame.BoatRotation = engine::Quaternion::Euler(4.0f * std::sin(t * 2.0f), 25.0f * std::cos(t * 0.2f),
                                                       6.0f * std::sin(t * 1.7f));
        frame.PaddleRotation =
            engine::Quaternion::Euler(10.0f, 25.0f * std::cos(t * 0.2f), 40.0f * std::sin(t * 4.0f));
    }
    return ghost;
}

void BM_GhostToJsonText(benchmark::State& state) {
    const GhostData ghost = SixtySecondGhost();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ghost.ToJSON().Dump();
        bytes = text.size();
        // Marks the result as used, so that the compiler cannot drop the work being timed.
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_GhostFromJsonText(benchmark::State& state) {
    const std::string text = SixtySecondGhost().ToJSON().Dump();
    std::string error;
    for (auto _ : state) {
        const std::optional<engine::Json> node = engine::Json::Parse(text, error);
        const GhostData ghost = GhostData::FromJSON(node.value_or(engine::Json()));
        benchmark::DoNotOptimize(ghost.Frames.data());
    }
    state.counters["json_bytes"] = static_cast<double>(text.size());
}

// A real settings file in a temporary folder, attached to a running engine.
class StoredGhost {
public:
    StoredGhost() {
        engine::Log::SetEchoToStderr(false);
        m_engine.AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        // Needs the store attached above. This first save gives BM_GetLevelGhost something to
        // load, and means that BM_SaveLevelGhost times saves for a level that has already been
        // saved once.
        GameSave::SaveLevelGhost(ghost);
    }

    const GhostData ghost = SixtySecondGhost();

private:
    // Declared before the engine and so destroyed after it, which keeps the folder in place while
    // the store is attached.
    testsupport::TempFolder m_folder;
    engine::Engine m_engine;
};

void BM_SaveLevelGhost(benchmark::State& state) {
    StoredGhost stored;
    for (auto _ : state) {
        GameSave::SaveLevelGhost(stored.ghost);
    }
}

void BM_GetLevelGhost(benchmark::State& state) {
    StoredGhost stored;
    for (auto _ : state) {
        const std::optional<GhostData> ghost = GameSave::GetLevelGhost(stored.ghost.LevelID);
        // The ghost is dereferenced without a check, relying on the save made in StoredGhost's
        // constructor.
        benchmark::DoNotOptimize(ghost->Frames.data());
    }
}

}  // namespace

BENCHMARK(BM_GhostToJsonText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GhostFromJsonText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLevelGhost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetLevelGhost)->Unit(benchmark::kMicrosecond);
