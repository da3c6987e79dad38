#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/kayak/LaunchOptions.h"
#include "engine/core/Ref.h"
#include "engine/input/InputScript.h"
#include "engine/render/FrameStats.h"
#include "engine/render/FrameStatsOverlay.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/ui/UiScriptTargets.h"
#include "game/devtools/AutopilotDirector.h"
#include "game/devtools/LevelLauncher.h"
#include "game/devtools/MapVisitDirector.h"
#include "game/devtools/OnlineSetup.h"

namespace engine {
class Engine;
class Platform;
}  // namespace engine

namespace kayak {

// Runs the game: the platform (a window, or headless), the engine with its
// modules and stored settings, the content, and the frame loop.
class GameRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Frames whose times --frame-stats reports: the last ten minutes at 60 a second.
    static constexpr size_t kFrameStatsFrames = 36000;

    explicit GameRunner(LaunchOptions options)
        : m_options(std::move(options)),
          m_advertising(m_options.ads),
          m_frameStats(m_options.frameStats ? kFrameStatsFrames : engine::FrameStatsOverlay::kGraphFrames) {}
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // The process exit code: 0 done, 1 could not run (or the autopilot did
    // not finish, or the map visit did not settle), 2 bad script, 3 a
    // script's tap found no target.
    int Run();

private:
    std::unique_ptr<engine::Platform> MakePlatform() const;
    void SetUpRenderer() const;
    long long RunFrames(engine::Engine& engine, engine::Platform& platform);
    void RunFrame(engine::Engine& engine, engine::Platform& platform, float seconds, long long frame);
    bool IsLastFrame(long long frame) const;
    bool DrawsFrame(long long frame) const;
    static void SkipDrawing(bool skip);
    static void DrawNow();
    bool WriteScreenshot() const;
    bool ScreenshotWritten(long long frames);
    bool WriteScreenshotAfterTheEnd(long long frames) const;
    uint64_t GameSeed() const;
    engine::Ref<OnlineSetup> StartOnlineSetup() const;
    engine::Ref<LevelLauncher> StartLevelLaunch(engine::Ref<OnlineSetup> online) const;
    engine::Ref<AutopilotDirector> StartAutopilot(engine::Ref<LevelLauncher> launch) const;
    engine::Ref<MapVisitDirector> StartMapVisit(engine::Ref<OnlineSetup> online) const;
    void StartAdWatch() const;
    bool ReportAutopilot(const engine::Ref<AutopilotDirector>& director) const;
    // A developer hook drives the run instead of a person.
    bool Piloted() const { return m_options.autopilot || m_options.visitMap; }
    // Every frame is 1/60 s of game time, so the run replays the same.
    bool FixedFrames() const { return m_options.frames || m_options.script || Piloted(); }

    LaunchOptions m_options;
    // The game's advertising service while it runs, in the mode asked for.
    engine::LocalAdvertising m_advertising;
    std::optional<engine::InputScript> m_script;
    engine::UiScriptTargets m_scriptTargets;  // what the script's taps and dump-ui see
    std::optional<bool> m_screenshotWritten;  // once tried: whether it was written
    engine::FrameStats m_frameStats;
    std::optional<engine::FrameStatsOverlay> m_frameOverlay;  // in a window, over the UI once it has joined
};

}  // namespace kayak
