#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/StandardModules.h"
#include "engine/store/Store.h"
#include "tests/support/TempFolder.h"

namespace {

const content::LevelSet& ShippedLevels() {
    static const content::LevelSet levels = content::LevelSet::Load(content::LevelSet::DefaultFolder());
    return levels;
}

// A shipped level (0: the tutorial) built as its scene is, with the first
// frame that starts everything in it: the wait a player has between the
// loading curtain closing and opening. Each build gets an engine of its own,
// made and torn down outside the timing.
void BM_BuildLevel(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const auto index = static_cast<size_t>(state.range(0));
    const content::LevelDescription& level =
        index == 0 ? *ShippedLevels().tutorial : ShippedLevels().levels.at(index - 1);
    testsupport::TempFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        engine->AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
        engine::InstallStandardModules(*engine);
        content::RegisterAll(*engine);
        content::BuildCatalogue(engine->prefabs());
        state.ResumeTiming();
        content::LevelBuilder::Build(level);
        engine->RunFrame(0.02f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevel)->Arg(0)->Arg(1)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
