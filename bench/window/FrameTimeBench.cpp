// Frame time of the first playable river in a real window: run it under a
// display (scripts/run-with-display.sh build/default/bench/window/frame_bench).
// Prints the median and 99th percentile of simulation, render submission and
// swap over 600 frames, and the draw calls per frame.

#include <cstdio>
#include <memory>

#include "bench/window/FrameTiming.h"
#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "tests/support/TempFolder.h"

int main() {
    constexpr int kFrames = 600;
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("frame_bench");
    if (!platform) {
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    const benchsupport::TimedRenderer& timed = benchsupport::InstallTimedModules(engine);
    content::RegisterAll(engine);
    content::BuildCatalogue(engine.prefabs());
    engine.scenes().RequestLoad("Tutorial");
    engine.scenes().LoadPending();
    engine.RunFrame(1.0f / 60.0f);
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
    LevelStartRequest::Press();                   // as the start popup's button, which then leaves
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace

    benchsupport::FramePhases phases;
    for (int frame = 0; frame < kFrames; ++frame) {
        phases.Measure(engine, *platform, timed);
    }
    std::printf("first playable river, 1280x720, %d frames\n", kFrames);
    phases.Print();
    return 0;
}
