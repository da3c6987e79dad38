// The particle effects' share of a frame in a real window: run it under a
// display (scripts/run-with-display.sh build/default/bench/window/effects_bench
// [--level N], level 15 by default). The level is raced by the autopilot
// from its start button for 1,800 frames after 120 of warm-up, every particle system switched on
// and off in turns of 20 frames, so both halves see the same stretch of
// river and the same load on the machine. Prints for each half the phases
// of the frame (simulation, render submission, swap), the draw calls and
// the allocations per frame, and the particles alive on average.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/window/FrameTiming.h"
#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/ActiveList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "tests/support/TempFolder.h"

namespace {

using benchsupport::AllocationCount;
constexpr int kFrames = 1800;
constexpr int kBlock = 20;
constexpr int kSettleFrames = 2;
constexpr int kWarmUpFrames = 120;  // the first frames of a block, the switch itself, are left out

// The frames of one half; room for all of them, so measuring never allocates.
struct Half {
    Half() {
        for (std::vector<double>* samples : {&phases.simulation, &phases.submission, &phases.swap}) {
            samples->reserve(kFrames);
        }
    }

    benchsupport::FramePhases phases;
    long long allocations = 0;
    long long particles = 0;
};

void SwitchEffects(bool on) {
    for (engine::ParticleSystem* system : engine::Object::FindObjectsOfType<engine::ParticleSystem>(true)) {
        system->SetEnabled(on);
    }
}

long long ParticlesAlive() {
    long long alive = 0;
    for (const engine::ParticleSystem* system : engine::ActiveList<engine::ParticleSystem>::items()) {
        alive += static_cast<long long>(system->particles().size());
    }
    return alive;
}

void Print(const char* what, const Half& half) {
    const double frames = static_cast<double>(half.phases.simulation.size());
    std::printf("%s (%.0f frames)\n", what, frames);
    half.phases.Print();
    std::printf("allocations per frame: %.2f   particles alive: %.1f\n\n",
                static_cast<double>(half.allocations) / frames, static_cast<double>(half.particles) / frames);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = std::string("Level") + (argc == 3 ? argv[2] : "15");
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("effects_bench");
    if (!platform) {
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    const benchsupport::TimedRenderer& timed = benchsupport::InstallTimedModules(engine);
    content::RegisterAll(engine);
    content::BuildCatalogue(engine.prefabs());
    engine.scenes().RequestLoad(scene);
    engine.scenes().LoadPending();
    engine.RunFrame(1.0f / 60.0f);
    if (Player::Instance() == nullptr || RiverCourse::Instance() == nullptr) {
        std::fprintf(stderr, "effects_bench: scene '%s' has no kayak or river\n", scene.c_str());
        return 1;
    }
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
        RiverCourse::Instance()->LineToFollow();
    LevelStartRequest::Press();
    engine::Application::SetTargetFrameRate(-1);
    // The race's start (the popup leaving, the HUD's first texts) is no effect's.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        engine.RunFrame(1.0f / 60.0f);
    }

    Half with, without, settling;
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool on = (frame / kBlock) % 2 == 0;
        if (frame % kBlock == 0) {
            SwitchEffects(on);
        }
        Half& half = frame % kBlock < kSettleFrames ? settling : on ? with : without;
        const long long before = AllocationCount();
        half.phases.Measure(engine, *platform, timed);
        half.allocations += AllocationCount() - before;
        half.particles += ParticlesAlive();
    }
    std::printf("%s, 1280x720, %d frames in turns of %d\n\n", scene.c_str(), kFrames, kBlock);
    Print("with effects", with);
    Print("without effects", without);
    return 0;
}
