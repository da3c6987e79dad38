// Frame time of the map in a real window at 1280x720: run it under a display,
// on two cores as a phone would give it
// (taskset -c 0,1 scripts/run-with-display.sh build/default/bench/window/map_frame_bench).
// The camera glides from one end of the map to the other and back while it
// runs, under the map's HUD. Prints the median and 99th percentile of
// simulation (the UI's events and updates included), the UI's layout and
// draw list, the rest of the render submission, and the swap over 1,200
// frames, and the draw calls per frame.

#include <cstdio>
#include <memory>

#include "bench/window/FrameTiming.h"
#include "bench/window/MapStart.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/store/Store.h"
#include "game/map/MapManager.h"
#include "game/map/Map_Camera.h"
#include "game/map/Map_LevelNode.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrames = 1200;
constexpr int kFramesPerGlide = 300;

void GlideToward(int level) {
    if (Map_LevelNode* node = MapManager::Instance()->GetLevelNodeByIndex(level)) {
        Map_Camera::Instance()->SetTargetPosition(node->transform().position());
    }
}

}  // namespace

int main() {
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("map_frame_bench");
    if (!platform) {
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    const benchsupport::TimedRenderer& timed = benchsupport::InstallTimedModules(engine);
    if (!benchsupport::OpenMap(engine, "map_frame_bench")) {
        return 1;
    }
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace

    benchsupport::FramePhases phases;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % kFramesPerGlide == 0) {
            GlideToward((frame / kFramesPerGlide) % 2 == 0 ? 15 : 1);
        }
        phases.Measure(engine, *platform, timed);
    }
    std::printf("map, 1280x720, %d frames, gliding end to end\n", kFrames);
    phases.Print();
    return 0;
}
