#include "app/kayak/GameRunner.h"

#include <chrono>
#include <iostream>
#include <random>
#include <stdexcept>

#include "base/settings/Environment.h"
#include "content/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "game/devtools/AdWatchDirector.h"
#include "game/devtools/AutopilotDirector.h"
#include "game/scenes/LevelRandom.h"
#include "game/social/ServiceAddress.h"
#include "game/ui/RenderScaleSetting.h"

namespace kayak {

GameRunner::~GameRunner() {
    engine::Advertising::Use(nullptr);
}

int GameRunner::Run() {
    if (m_options.script) {
        std::string error;
        m_script = engine::InputScript::Load(*m_options.script, error);
        if (!m_script) {
            std::cerr << "kayak: " << error << "\n";
            return 2;
        }
        m_script->SetTargets(&m_scriptTargets);
    }
    engine::DataFolder::Prepare(m_options.dataDir);
    engine::Advertising::Use(&m_advertising);
    LevelRandom::SetGameSeed(GameSeed());
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(engine::DataFolder::SettingsFile(m_options.dataDir)));
    std::unique_ptr<engine::Platform> platform = MakePlatform();
    if (m_options.screenshot && !platform->HasGraphics()) {
        std::cerr << "kayak: --screenshot needs a window (a display), and none could be opened\n";
        return 1;
    }
    // A window that could not open leaves a headless run that may still play sound.
    engine::AudioSystem::RecordTo(m_options.audioOut);
    engine::InstallStandardModules(engine,
                                   {.graphics = platform->HasGraphics(), .audioDevice = !m_options.headless});
    SetUpRenderer();
    content::RegisterAll(engine);
    // Start-up's service check asks this address.
    QuillSocial::ServiceAddress::Configure(m_options.serviceUrl, m_options.dataDir);
    engine.scenes().RequestLoad(content::kFirstScene);
    engine.scenes().LoadPending();
    const engine::Ref<OnlineSetup> online = StartOnlineSetup();
    const engine::Ref<LevelLauncher> launch = StartLevelLaunch(online);
    const engine::Ref<AutopilotDirector> director = StartAutopilot(launch);
    const engine::Ref<MapVisitDirector> visit = StartMapVisit(online);
    StartAdWatch();
    const long long frames = RunFrames(engine, *platform);
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    if (m_options.frameStats) {
        std::cout << m_frameStats.ToJson() << std::endl;
    }
    if (!ScreenshotWritten(frames)) {
        return 1;
    }
    // The race the autopilot paddled is reported even when the script failed.
    const bool raced = !m_options.autopilot || ReportAutopilot(director);
    if (m_script && m_script->failure()) {
        std::cerr << "kayak: " << m_options.script->string() << ", " << *m_script->failure() << "\n";
        return 3;
    }
    if (m_options.autopilot) {
        return raced ? 0 : 1;
    }
    if (m_options.visitMap) {
        return visit && visit->Visited() ? 0 : 1;
    }
    return 0;
}

engine::Ref<OnlineSetup> GameRunner::StartOnlineSetup() const {
    if (!m_options.nick && !m_options.follow) {
        return nullptr;
    }
    auto& online = engine::GameObject::Create("OnlineSetup").AddComponent<OnlineSetup>();
    online.m_nick = m_options.nick.value_or("");
    online.m_follow = m_options.follow.value_or("");
    return online;
}

engine::Ref<LevelLauncher> GameRunner::StartLevelLaunch(engine::Ref<OnlineSetup> online) const {
    if (!m_options.level) {
        return nullptr;
    }
    auto& launch = engine::GameObject::Create("LevelLaunch").AddComponent<LevelLauncher>();
    launch.m_level = *m_options.level;
    launch.m_online = online;
    return launch;
}

// A script presses the buttons itself; without one the autopilot drives the
// whole game: it presses the start and quits after the race.
engine::Ref<AutopilotDirector> GameRunner::StartAutopilot(engine::Ref<LevelLauncher> launch) const {
    if (!m_options.autopilot) {
        return nullptr;
    }
    auto& director = engine::GameObject::Create("Autopilot").AddComponent<AutopilotDirector>();
    director.m_launch = launch;
    director.m_drivesTheGame = !m_options.script;
    return director;
}

engine::Ref<MapVisitDirector> GameRunner::StartMapVisit(engine::Ref<OnlineSetup> online) const {
    if (!m_options.visitMap) {
        return nullptr;
    }
    auto& director = engine::GameObject::Create("MapVisit").AddComponent<MapVisitDirector>();
    director.m_online = online;
    return director;
}

void GameRunner::StartAdWatch() const {
    if (m_options.watchAd) {
        engine::GameObject::Create("AdWatch").AddComponent<AdWatchDirector>();
    }
}

// One JSON line on standard output for the last race, also when the run was
// cut short; true when that race was finished.
bool GameRunner::ReportAutopilot(const engine::Ref<AutopilotDirector>& director) const {
    AutopilotDirector::Result result;
    result.level = m_options.level;
    if (director) {
        result = director->Report();
    }
    std::cout << result.ToJson() << std::endl;
    return result.finished;
}

std::unique_ptr<engine::Platform> GameRunner::MakePlatform() const {
    if (!m_options.headless) {
        try {
            auto window = std::make_unique<engine::SdlPlatform>();
            window->SetPaced(!m_options.frames.has_value());
            return window;
        } catch (const std::runtime_error& error) {
            engine::Log::Warning(std::string("No window (") + error.what() + "); running headless");
        }
    }
    return std::make_unique<engine::HeadlessPlatform>(!FixedFrames());
}

// The render scale: the option's, else the configuration's.
void GameRunner::SetUpRenderer() const {
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        renderer->SetRenderScale(m_options.renderScale.value_or(
            RenderScaleSetting::Read(base::ProcessEnvironment(), m_options.dataDir)));
    }
}

// Every frame is 1/60 s of game time when the run is scripted, counted or
// piloted, so it replays the same; real frame times otherwise.
long long GameRunner::RunFrames(engine::Engine& engine, engine::Platform& platform) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frames = 0;
    while (!m_options.frames || frames < *m_options.frames) {
        if (!platform.PumpEvents() || engine::Application::IsQuitRequested()) {
            break;
        }
        if (m_script) {
            m_script->FeedUntil(static_cast<double>(frames) * kFrameSeconds);
        }
        const auto now = Clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        RunFrame(engine, platform, FixedFrames() ? kFrameSeconds : measured, ++frames);
    }
    SkipDrawing(false);
    return frames;
}

// One frame, timed by phase: the engine's frame (its render phase apart),
// the screenshot if this is its frame, and the swap. A frame --draw-every
// leaves undrawn is neither shown nor counted.
void GameRunner::RunFrame(engine::Engine& engine, engine::Platform& platform, float seconds,
                          long long frame) {
    using Clock = std::chrono::steady_clock;
    const bool drawn = DrawsFrame(frame);
    SkipDrawing(!drawn);
    const auto start = Clock::now();
    engine.RunFrame(seconds);
    const auto ran = Clock::now();
    if (m_options.screenshot && IsLastFrame(frame)) {
        if (!drawn) {
            DrawNow();
        }
        m_screenshotWritten = WriteScreenshot();
    }
    if (!drawn) {
        return;
    }
    const auto shown = Clock::now();
    platform.Present();
    const auto presented = Clock::now();
    engine::Renderer* renderer = engine::Renderer::Current();
    const auto milliseconds = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    m_frameStats.Add(engine::FrameStats::Times(
        renderer != nullptr ? renderer->passTimesLastFrame() : engine::Renderer::PassTimes{},
        milliseconds(ran - start), milliseconds(presented - shown)));
    // After the first frame, in which the UI joined the renderer: the overlay draws over it.
    if (renderer != nullptr && !m_frameOverlay) {
        m_frameOverlay.emplace(m_frameStats, *renderer);
        renderer->AddOverlay(*m_frameOverlay);
    }
}

// Every frame, or with --draw-every only every N-th one and a counted run's last.
bool GameRunner::DrawsFrame(long long frame) const {
    return frame % m_options.drawEvery == 0 || (m_options.frames && frame == *m_options.frames);
}

void GameRunner::SkipDrawing(bool skip) {
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        renderer->skipsDrawing = skip;
    }
}

// The frame's state as it ended, drawn again (or for the first time, in a
// frame --draw-every left undrawn).
void GameRunner::DrawNow() {
    SkipDrawing(false);
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        renderer->Render();
    }
}

// The N-th frame of a counted run, or the frame in which the run asked to
// stop (a script's quit, the autopilot's end): the frame a screenshot shows.
bool GameRunner::IsLastFrame(long long frame) const {
    return (m_options.frames && frame == *m_options.frames) || engine::Application::IsQuitRequested();
}

// The frame just rendered, before the platform shows it.
bool GameRunner::WriteScreenshot() const {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr || !renderer->SaveScreenshot(*m_options.screenshot)) {
        engine::Log::Error("Could not write the screenshot '" + m_options.screenshot->string() + "'");
        return false;
    }
    engine::Log::Info("Wrote screenshot '" + m_options.screenshot->string() + "'");
    return true;
}

// True when the screenshot asked for is written (or none was asked for).
bool GameRunner::ScreenshotWritten(long long frames) {
    if (!m_options.screenshot) {
        return true;
    }
    if (!m_screenshotWritten) {
        m_screenshotWritten = WriteScreenshotAfterTheEnd(frames);
    }
    return *m_screenshotWritten;
}

// The run stopped between frames (the window was closed, a signal came) or
// before its first frame. What the window showed last is gone with the swap,
// so the last frame's state is drawn once more.
bool GameRunner::WriteScreenshotAfterTheEnd(long long frames) const {
    if (frames == 0) {
        engine::Log::Error("No screenshot: the run ended before it drew a frame, so '" +
                           m_options.screenshot->string() + "' was not written");
        return false;
    }
    DrawNow();
    return WriteScreenshot();
}

// --seed, else a fresh seed for a person's game, so each start places things
// anew; a run that replays the same (scripted, counted or piloted) keeps the
// default.
uint64_t GameRunner::GameSeed() const {
    if (m_options.seed) {
        return *m_options.seed;
    }
    return FixedFrames() ? LevelRandom::kDefaultGameSeed : std::random_device{}();
}

}  // namespace kayak
