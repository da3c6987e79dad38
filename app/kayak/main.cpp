#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <thread>

#include "app/kayak/LaunchOptions.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "engine/store/StoreError.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

void RequestQuit(int) {
    engine::Application::Quit();
}

// Frames at a fixed 60 per second. Runs as fast as it can when a frame count
// is given (scripts, tests), else paced to the wall clock.
long long RunFrames(engine::Engine& engine, const kayak::LaunchOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto frameDuration = std::chrono::duration<double>(kFrameSeconds);
    auto nextFrame = Clock::now();
    long long frames = 0;
    while (!engine::Application::IsQuitRequested() && (!options.frames || frames < *options.frames)) {
        engine.RunFrame(kFrameSeconds);
        ++frames;
        if (!options.frames) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(frameDuration);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    return frames;
}

int Run(const kayak::LaunchOptions& options) {
    engine::DataFolder::Prepare(options.dataDir);
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(engine::DataFolder::SettingsFile(options.dataDir)));
    if (!options.headless) {
        engine::Log::Warning("This build has no window yet; running headless");
    }
    content::RegisterAll(engine);
    engine.scenes().RequestLoad(content::kFirstScene);
    engine.scenes().LoadPending();
    const long long frames = RunFrames(engine, options);
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const kayak::LaunchOptions options =
        kayak::LaunchOptions::Parse(std::vector<std::string_view>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::cerr << "kayak: " << error << "\n" << kayak::LaunchOptions::kUsage;
        return 2;
    }
    if (options.showHelp) {
        std::cout << kayak::LaunchOptions::kUsage;
        return 0;
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    try {
        return Run(options);
    } catch (const engine::StoreError& failure) {
        std::cerr << "kayak: " << failure.what() << "\n";
        return 1;
    }
}
