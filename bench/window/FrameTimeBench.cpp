// Frame time of the first playable river in a real window: run it under a
// display (scripts/run-with-display.sh build/default/bench/window/frame_bench).
// Prints the median and 99th percentile of simulation, render submission and
// swap over 600 frames, and the draw calls per frame.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/window/TimedRenderer.h"
#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "tests/support/TempFolder.h"

namespace {

using benchsupport::Clock;
using benchsupport::Of;
using benchsupport::Percentiles;
using benchsupport::TimedRenderer;

}  // namespace

int main() {
    constexpr int kFrames = 600;
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    std::unique_ptr<engine::SdlPlatform> platform;
    try {
        platform = std::make_unique<engine::SdlPlatform>(1280, 720);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frame_bench needs a display: %s\n", error.what());
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    // The standard modules but the renderer, which goes in timed.
    engine::InstallStandardModules(engine);
    TimedRenderer& timed = engine.InstallModule<TimedRenderer>(&engine::EngineModules::render);
    content::RegisterAll(engine);
    content::BuildCatalogue(engine.prefabs());
    engine.scenes().RequestLoad("Tutorial");
    engine.scenes().LoadPending();
    engine.RunFrame(1.0f / 60.0f);
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
    LevelStartRequest::Press();                   // as the start popup's button, which then leaves
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace

    std::vector<double> simulation, submission, swap;
    long long drawCalls = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        platform->PumpEvents();
        const Clock::time_point start = Clock::now();
        engine.RunFrame(1.0f / 60.0f);
        const Clock::time_point simulated = Clock::now();
        platform->Present();
        const Clock::time_point presented = Clock::now();
        const double render = std::chrono::duration<double, std::milli>(timed.end - timed.start).count();
        submission.push_back(render);
        simulation.push_back(std::chrono::duration<double, std::milli>(simulated - start).count() - render);
        swap.push_back(std::chrono::duration<double, std::milli>(presented - simulated).count());
        drawCalls += timed.renderer.drawCallsLastFrame();
    }
    const auto print = [](const char* what, const std::vector<double>& samples) {
        const Percentiles p = Of(samples);
        std::printf("%-18s median %7.3f ms   p99 %7.3f ms\n", what, p.median, p.p99);
    };
    std::printf("first playable river, 1280x720, %d frames\n", kFrames);
    print("simulation", simulation);
    print("render submission", submission);
    print("swap", swap);
    std::printf("draw calls per frame: %.1f\n", static_cast<double>(drawCalls) / kFrames);
    return 0;
}
