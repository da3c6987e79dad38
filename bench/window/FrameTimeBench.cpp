// Frame time of a river in a real window at 1280x720, every effect on:
// run it under a display, on two cores as a phone would give it
// (taskset -c 0,1 scripts/run-with-display.sh build/default/bench/window/frame_bench
//  [--level N | --all-levels] [--passes] [--render-scale S] [--frames N]).
// The autopilot races from the start button. For the tutorial, level N, or
// every level in turn, prints one row of the median, 99th percentile and
// maximum of each phase of the frame (simulation, UI, effects, shadow pass,
// scene, post pass, swap) over 600 frames, the draw calls, triangles and
// allocations per frame, and the overdraw: fragments that passed the depth
// test per window pixel in the scene (the shadow map's apart), counted over
// 30 more frames. With `--passes` each pass is waited for on the GPU, which
// moves time from the swap into the pass that caused it. `--render-scale`
// draws the 3D scene at that share of the window (default 1).

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings/ParseNumber.h"
#include "bench/AllocationCounter.h"
#include "bench/window/FrameTiming.h"
#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kOverdrawFrames = 30;

struct Options {
    std::vector<std::string> scenes{"Tutorial"};  // unless every level
    bool allLevels = false;
    bool passes = false;
    float renderScale = 1.0f;
    int frames = 600;
};

std::optional<std::string> ValueAfter(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) {
            return argv[i + 1];
        }
    }
    return std::nullopt;
}

bool Has(int argc, char** argv, std::string_view name) {
    return std::find(argv + 1, argv + argc, name) != argv + argc;
}

Options Parse(int argc, char** argv) {
    Options options;
    if (std::optional<std::string> level = ValueAfter(argc, argv, "--level")) {
        options.scenes = {"Level" + *level};
    }
    options.allLevels = Has(argc, argv, "--all-levels");
    options.passes = Has(argc, argv, "--passes");
    if (std::optional<std::string> scale = ValueAfter(argc, argv, "--render-scale")) {
        options.renderScale = base::ParseNumber<float>(*scale).value_or(1.0f);
    }
    if (std::optional<std::string> frames = ValueAfter(argc, argv, "--frames")) {
        options.frames = std::max(1, base::ParseNumber<int>(*frames).value_or(600));
    }
    return options;
}

// The tutorial and every level scene, in their order.
std::vector<std::string> EveryLevel(engine::Engine& engine) {
    std::vector<std::string> scenes{"Tutorial"};
    for (int level = 1; engine.scenes().IsRegistered("Level" + std::to_string(level)); ++level) {
        scenes.push_back("Level" + std::to_string(level));
    }
    return scenes;
}

// Loads the scene and lets the autopilot press the start; false without a kayak.
bool StartRace(engine::Engine& engine, const std::string& scene) {
    engine.scenes().RequestLoad(scene);
    engine.scenes().LoadPending();
    engine.RunFrame(1.0f / 60.0f);
    if (Player::Instance() == nullptr) {
        std::fprintf(stderr, "frame_bench: scene '%s' has no kayak\n", scene.c_str());
        return false;
    }
    const RiverCourse* course = RiverCourse::Instance();
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
        scene == "Tutorial" || course == nullptr ? content::TestRiver::CentreLine() : course->LineToFollow();
    LevelStartRequest::Press();  // as the start popup's button, which then leaves
    return true;
}

void TimeRace(engine::Engine& engine, engine::SdlPlatform& platform, const Options& options,
              benchsupport::FrameTable::Row& row) {
    engine::Renderer& renderer = *engine::Renderer::Current();
    renderer.timePasses = options.passes;
    for (int frame = 0; frame < options.frames; ++frame) {
        const long long before = benchsupport::AllocationCount();
        benchsupport::TimeFrame(engine, platform, row);
        row.allocations += benchsupport::AllocationCount() - before;
    }
    renderer.timePasses = false;
    renderer.countFragments = true;
    for (int frame = 0; frame < kOverdrawFrames; ++frame) {
        benchsupport::CountFragments(engine, platform, row);
    }
    renderer.countFragments = false;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("frame_bench");
    if (!platform) {
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    engine::InstallStandardModules(engine, {.graphics = true});
    content::RegisterAll(engine);
    content::BuildCatalogue(engine.prefabs());
    engine::Renderer::Current()->SetRenderScale(options.renderScale);
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace

    benchsupport::FrameTable table(options.frames);
    std::printf("1280x720, render scale %.2f, %d frames a race%s\n",
                engine::Renderer::Current()->renderScale(), options.frames,
                options.passes ? ", each pass waited for" : "");
    table.PrintHeader();
    for (const std::string& scene : options.allLevels ? EveryLevel(engine) : options.scenes) {
        if (!StartRace(engine, scene)) {
            return 1;
        }
        benchsupport::FrameTable::Row& row = table.Start(scene);
        TimeRace(engine, *platform, options, row);
        table.Print(row);
    }
    return 0;
}
