// Frame time of the map in a real window at 1280x720: run it under a display,
// on two cores as a phone would give it
// (taskset -c 0,1 scripts/run-with-display.sh build/default/bench/window/map_frame_bench
//  [--passes] [--render-scale S])
// The camera glides from one end of the map to the other and back while it
// runs, under the map's HUD. Prints the row frame_bench prints for a race:
// the median, 99th percentile and maximum of each phase of the frame over
// 1,200 frames, the draw calls, triangles and allocations per frame and the
// overdraw.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "base/settings/ParseNumber.h"
#include "bench/AllocationCounter.h"
#include "bench/window/FrameTiming.h"
#include "bench/window/MapStart.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/map/MapManager.h"
#include "game/map/Map_Camera.h"
#include "game/map/Map_LevelNode.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrames = 1200;
constexpr int kFramesPerGlide = 300;
constexpr int kOverdrawFrames = 30;

void GlideToward(int level) {
    if (Map_LevelNode* node = MapManager::Instance()->GetLevelNodeByIndex(level)) {
        Map_Camera::Instance()->SetTargetPosition(node->transform().position());
    }
}

bool Has(int argc, char** argv, std::string_view name) {
    return std::find(argv + 1, argv + argc, name) != argv + argc;
}

float RenderScale(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == std::string_view("--render-scale")) {
            return base::ParseNumber<float>(argv[i + 1]).value_or(1.0f);
        }
    }
    return 1.0f;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("map_frame_bench");
    if (!platform) {
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    engine::InstallStandardModules(engine, {.graphics = true});
    if (!benchsupport::OpenMap(engine, "map_frame_bench")) {
        return 1;
    }
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace
    engine::Renderer& renderer = *engine::Renderer::Current();
    renderer.SetRenderScale(RenderScale(argc, argv));
    const bool passes = Has(argc, argv, "--passes");
    renderer.timePasses = passes;

    benchsupport::FrameTable table(kFrames);
    benchsupport::FrameTable::Row& row = table.Start("map");
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % kFramesPerGlide == 0) {
            GlideToward((frame / kFramesPerGlide) % 2 == 0 ? 15 : 1);
        }
        const long long before = benchsupport::AllocationCount();
        benchsupport::TimeFrame(engine, *platform, row);
        row.allocations += benchsupport::AllocationCount() - before;
    }
    renderer.timePasses = false;
    renderer.countFragments = true;
    for (int frame = 0; frame < kOverdrawFrames; ++frame) {
        benchsupport::CountFragments(engine, *platform, row);
    }
    std::printf("1280x720, render scale %.2f, %d frames gliding end to end%s\n", renderer.renderScale(),
                kFrames, passes ? ", each pass waited for" : "");
    table.PrintHeader();
    table.Print(row);
    return 0;
}
