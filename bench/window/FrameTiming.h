#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIModule.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The UI's part of the render submission, timed: laying out every canvas
// and making its quads (drawing them stays with the submission). It stands
// in the UI's place among the renderer's overlays, so the UI is still built
// once a frame, only through here.
class TimedUiOverlay : public engine::OverlaySource {
public:
    // Once the UI has joined the renderer (in its first frame's UI events)
    // the UI is built through here; false before that.
    bool TakeOver(engine::Renderer& renderer) {
        engine::UIModule* ui = engine::UIModule::Current();
        if (ui == nullptr) {
            return false;
        }
        renderer.RemoveOverlay(*ui);
        renderer.AddOverlay(*this);
        m_ui = ui;
        return true;
    }
    void BuildOverlay(engine::DrawList2D& list) override {
        const Clock::time_point start = Clock::now();
        m_ui->BuildOverlay(list);
        m_milliseconds = benchsupport::Milliseconds(start, Clock::now());
    }
    // Of the last frame; 0 before the first UI frame.
    double Milliseconds() const { return m_milliseconds; }

private:
    engine::UIModule* m_ui = nullptr;
    double m_milliseconds = 0.0;
};

// The renderer in its slot, timed: marks when its part of the frame starts
// and ends, and how much of it the UI took.
class TimedRenderer : public engine::EngineModule {
public:
    void Render() override {
        m_uiTimed = m_uiTimed || ui.TakeOver(renderer);
        start = Clock::now();
        renderer.Render();
        end = Clock::now();
    }
    // The whole render phase, the UI's part included.
    double Milliseconds() const { return benchsupport::Milliseconds(start, end); }
    double UiMilliseconds() const { return m_uiTimed ? ui.Milliseconds() : 0.0; }

    engine::Renderer renderer;
    TimedUiOverlay ui;
    Clock::time_point start;
    Clock::time_point end;

private:
    bool m_uiTimed = false;
};

// The standard modules with the renderer timed. Valid as long as the engine.
inline TimedRenderer& InstallTimedModules(engine::Engine& engine) {
    engine::InstallStandardModules(engine);  // all but the renderer, which goes in timed
    return engine.InstallModule<TimedRenderer>(&engine::EngineModules::render);
}

// A 1280x720 window; empty, with the reason on stderr, without a display.
inline std::unique_ptr<engine::SdlPlatform> OpenWindow(const char* program) {
    try {
        return std::make_unique<engine::SdlPlatform>(1280, 720);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s needs a display: %s\n", program, error.what());
        return nullptr;
    }
}

// Milliseconds of one frame's two halves.
struct FrameHalves {
    double engineFrame;
    double swap;
};

// One frame at 60 a second: the engine's frame, then the swap.
inline FrameHalves RunAndPresent(engine::Engine& engine, engine::SdlPlatform& platform) {
    platform.PumpEvents();
    const Clock::time_point start = Clock::now();
    engine.RunFrame(1.0f / 60.0f);
    const Clock::time_point simulated = Clock::now();
    platform.Present();
    return {Milliseconds(start, simulated), Milliseconds(simulated, Clock::now())};
}

struct Percentiles {
    double median;
    double p99;
};

inline Percentiles Of(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100]};
}

// Milliseconds of each phase of every frame measured.
struct FramePhases {
    std::vector<double> simulation;  // the frame without its render phase (UI events and updates in it)
    std::vector<double> ui;          // canvases laid out and their quads made
    std::vector<double> submission;  // the render phase without the UI's layout
    std::vector<double> swap;
    long long drawCalls = 0;

    // One frame at 60 a second, each phase timed.
    void Measure(engine::Engine& engine, engine::SdlPlatform& platform, const TimedRenderer& timed) {
        const FrameHalves halves = RunAndPresent(engine, platform);
        ui.push_back(timed.UiMilliseconds());
        submission.push_back(timed.Milliseconds() - timed.UiMilliseconds());
        simulation.push_back(halves.engineFrame - timed.Milliseconds());
        swap.push_back(halves.swap);
        drawCalls += timed.renderer.drawCallsLastFrame();
    }

    static void Print(const char* what, const std::vector<double>& samples) {
        const Percentiles p = Of(samples);
        std::printf("%-18s median %7.3f ms   p99 %7.3f ms\n", what, p.median, p.p99);
    }

    void Print() const {
        Print("simulation", simulation);
        Print("UI layout", ui);
        Print("render submission", submission);
        Print("swap", swap);
        std::printf("draw calls per frame: %.1f\n",
                    static_cast<double>(drawCalls) / static_cast<double>(simulation.size()));
    }
};

// One frame at 60 a second with the renderer's passes apart.
inline engine::FrameTimes RunTimedFrame(engine::Engine& engine, engine::SdlPlatform& platform) {
    const FrameHalves halves = RunAndPresent(engine, platform);
    return engine::FrameStats::Times(engine::Renderer::Current()->passTimesLastFrame(), halves.engineFrame,
                                     halves.swap);
}

// The figures of each measured stretch (a race, the map's glide), one row each.
class FrameTable {
public:
    struct Row {
        explicit Row(int frames) : stats(static_cast<size_t>(frames)) {}
        std::string name;
        engine::FrameStats stats;
        long long drawCalls = 0;
        long long triangles = 0;
        long long allocations = 0;
        long long sceneFragments = 0;
        long long shadowFragments = 0;
        long long fragmentFrames = 0;
    };

    explicit FrameTable(int frames) : m_frames(frames) {}

    // A new row; valid until the next.
    Row& Start(const std::string& name) {
        m_row.emplace(m_frames);
        m_row->name = name;
        return *m_row;
    }

    static void PrintHeader() {
        std::printf("%-10s", "");
        for (const char* phase : engine::FrameStats::kPhaseNames) {
            std::printf(" %-20s", phase);
        }
        std::printf(" %7s %8s %7s %9s %9s\n", "draws", "tris", "allocs", "overdraw", "shadowfr");
        std::printf("%-10s", "ms:");
        for (size_t phase = 0; phase < engine::FrameStats::kPhaseCount; ++phase) {
            std::printf(" %-20s", "med / p99 / max");
        }
        std::printf(" %7s %8s %7s %9s %9s\n", "/frame", "/frame", "/frame", "frag/px", "frag/px");
    }

    static void Print(const Row& row) {
        std::printf("%-10s", row.name.c_str());
        for (size_t phase = 0; phase < engine::FrameStats::kPhaseCount; ++phase) {
            const engine::FrameStats::Summary s = row.stats.Of(phase);
            std::printf(" %5.2f /%6.2f /%6.2f", s.median, s.p99, s.max);
        }
        const double frames = static_cast<double>(std::max<long long>(row.stats.frames(), 1));
        const double pixels = static_cast<double>(std::max<long long>(row.fragmentFrames, 1)) *
                              engine::Screen::width() * engine::Screen::height();
        std::printf(" %7.1f %8.0f %7.2f %9.2f %9.2f\n", static_cast<double>(row.drawCalls) / frames,
                    static_cast<double>(row.triangles) / frames,
                    static_cast<double>(row.allocations) / frames,
                    static_cast<double>(row.sceneFragments) / pixels,
                    static_cast<double>(row.shadowFragments) / pixels);
        std::fflush(stdout);
    }

private:
    int m_frames;
    std::optional<Row> m_row;
};

// One frame timed into the row.
inline void TimeFrame(engine::Engine& engine, engine::SdlPlatform& platform, FrameTable::Row& row) {
    row.stats.Add(RunTimedFrame(engine, platform));
    const engine::Renderer& renderer = *engine::Renderer::Current();
    row.drawCalls += renderer.drawCallsLastFrame();
    row.triangles += renderer.trianglesLastFrame();
}

// One frame whose fragments are counted into the row (not timed: counting waits for the GPU).
inline void CountFragments(engine::Engine& engine, engine::SdlPlatform& platform, FrameTable::Row& row) {
    RunAndPresent(engine, platform);
    const engine::Renderer::FragmentCounts& counts = engine::Renderer::Current()->fragmentsLastFrame();
    row.sceneFragments += counts.scene;
    row.shadowFragments += counts.shadow;
    ++row.fragmentFrames;
}

}  // namespace benchsupport
