// Frame time of the first playable river, or with `--level N` of level N, in
// a real window: run it under a display
// (scripts/run-with-display.sh build/default/bench/window/frame_bench [--level N] [--passes]).
// Prints the median and 99th percentile of simulation, render submission and
// swap over 600 frames, and the draw calls per frame. With `--passes` also the
// shadow map, the scenes and the full-screen passes apart, each waited for on
// the GPU (which moves time from the swap into the submission).

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
#include "game/kayak/RiverCourse.h"
#include "tests/support/TempFolder.h"

namespace {

// "Tutorial", or "LevelN" for `--level N`.
std::string SceneToTime(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--level") {
        return std::string("Level") + argv[2];
    }
    return "Tutorial";
}

bool TimesPasses(int argc, char** argv) {
    return std::find(argv + 1, argv + argc, std::string_view("--passes")) != argv + argc;
}

// Milliseconds of the renderer's passes in every frame measured.
struct RenderPasses {
    std::vector<double> shadow;
    std::vector<double> scene;
    std::vector<double> post;

    void Add(const engine::Renderer::PassTimes& times) {
        shadow.push_back(times.shadow);
        scene.push_back(times.scene);
        post.push_back(times.post);
    }
    void Print() const {
        benchsupport::FramePhases::Print("  shadow pass", shadow);
        benchsupport::FramePhases::Print("  scene", scene);
        benchsupport::FramePhases::Print("  post pass", post);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = SceneToTime(argc, argv);
    constexpr int kFrames = 600;
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("frame_bench");
    if (!platform) {
        return 1;
    }
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    benchsupport::TimedRenderer& timed = benchsupport::InstallTimedModules(engine);
    content::RegisterAll(engine);
    content::BuildCatalogue(engine.prefabs());
    engine.scenes().RequestLoad(scene);
    engine.scenes().LoadPending();
    engine.RunFrame(1.0f / 60.0f);
    if (Player::Instance() == nullptr) {
        std::fprintf(stderr, "frame_bench: scene '%s' has no kayak\n", scene.c_str());
        return 1;
    }
    const RiverCourse* course = RiverCourse::Instance();
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
        scene == "Tutorial" || course == nullptr ? content::TestRiver::CentreLine() : course->LineToFollow();
    LevelStartRequest::Press();                   // as the start popup's button, which then leaves
    engine::Application::SetTargetFrameRate(-1);  // measure, do not pace

    const bool passes = TimesPasses(argc, argv);
    timed.renderer.timePasses = passes;
    benchsupport::FramePhases phases;
    RenderPasses passTimes;
    for (int frame = 0; frame < kFrames; ++frame) {
        phases.Measure(engine, *platform, timed);
        passTimes.Add(timed.renderer.passTimesLastFrame());
    }
    std::printf("%s, 1280x720, %d frames\n", scene.c_str(), kFrames);
    phases.Print();
    if (passes) {
        passTimes.Print();
    }
    return 0;
}
