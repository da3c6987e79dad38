// The race HUD's share of a frame in a real window: run it under a display
// (scripts/run-with-display.sh build/default/bench/window/hud_bench). Level
// 1 is raced by the autopilot from its start button for 1,800 frames, with
// the HUD (timer, coin counter popping for a coin every second, pause and
// "stuck" buttons) switched on and off in turns of 20 frames. Prints for
// each half the median and 99th percentile of the whole frame (simulation,
// UI update and layout, render submission; not the swap) and of the render
// submission alone, the allocations per frame, and the HUD's share: the
// difference of the medians over the frame with the HUD.

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/window/FrameTiming.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/SceneController.h"
#include "tests/support/TempFolder.h"

namespace {

using benchsupport::AllocationCount;
using benchsupport::Clock;
using benchsupport::Of;
using benchsupport::Percentiles;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1800;
constexpr int kBlock = 20;
constexpr int kSettleFrames = 2;

// Frames of one race, sorted by whether the HUD was on.
struct Samples {
    std::vector<double> frame;   // RunFrame: everything but the swap
    std::vector<double> render;  // its render submission
    long long allocations = 0;
    int frames = 0;
};

// The object holding every HUD element.
engine::GameObject& HudContainer() {
    return UI_Ingame::Instance()->m_hideOnLevelEnd.front()->transform().parent()->gameObject();
}

void Step(engine::Engine& engine, engine::SdlPlatform& platform, int frames) {
    for (int i = 0; i < frames; ++i) {
        platform.PumpEvents();
        engine.RunFrame(kFrame);
        platform.Present();
    }
}

void Print(const char* what, const Samples& samples) {
    const Percentiles frame = Of(samples.frame);
    const Percentiles render = Of(samples.render);
    std::printf(
        "%-12s frame median %7.3f ms  p99 %7.3f ms | render submission median %7.3f ms  p99 %7.3f ms | "
        "allocations per frame %.2f\n",
        what, frame.median, frame.p99, render.median, render.p99,
        static_cast<double>(samples.allocations) / samples.frames);
}

}  // namespace

int main() {
    engine::Log::SetEchoToStderr(false);
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("hud_bench");
    if (!platform) {
        return 1;
    }
    platform->SetPaced(false);
    testsupport::TempFolder folder;
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    const benchsupport::TimedRenderer& timed = benchsupport::InstallTimedModules(engine);
    content::RegisterAll(engine);
    engine.scenes().RequestLoad(content::kFirstScene);
    engine.scenes().LoadPending();
    Step(engine, *platform, 2);
    GameManager::SetLevel(*LevelLibrary::GetLevelDataByIndex(1));
    SceneController::LoadScene("Level1", LoadingStyle::Instant);
    Step(engine, *platform, 30);
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
        RiverCourse::Instance()->LineToFollow();
    LevelStartRequest::Press();
    Step(engine, *platform, 30);                  // the start popup leaves
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace

    // Blocks of frames with and without the HUD take turns, so both see the
    // same stretch of river and the same load on the machine; the first
    // frames of a block (the switch itself) are left out.
    Samples with, without;
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool hudOn = (frame / kBlock) % 2 == 0;
        if (frame % kBlock == 0) {
            HudContainer().SetActive(hudOn);
        }
        if (frame % 60 == 0) {
            ResourceManager::AddCoins(1);  // the counter pops as for a coin in the river
        }
        platform->PumpEvents();
        const long long allocationsBefore = AllocationCount();
        const Clock::time_point start = Clock::now();
        engine.RunFrame(kFrame);
        const Clock::time_point end = Clock::now();
        const long long allocations = AllocationCount() - allocationsBefore;
        platform->Present();
        if (frame % kBlock < kSettleFrames) {
            continue;
        }
        Samples& samples = hudOn ? with : without;
        samples.frame.push_back(benchsupport::Milliseconds(start, end));
        samples.render.push_back(timed.Milliseconds());
        samples.allocations += allocations;
        ++samples.frames;
    }
    std::printf("level 1 raced, 1280x720, %d frames in blocks of %d\n", kFrames, kBlock);
    Print("with HUD", with);
    Print("without HUD", without);
    const double share = Of(with.frame).median - Of(without.frame).median;
    std::printf("HUD share of the frame: %.3f ms of %.3f ms (%.1f %%)\n", share, Of(with.frame).median,
                100.0 * share / Of(with.frame).median);
    return 0;
}
