#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/DrawList2D.h"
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
        platform.PumpEvents();
        const Clock::time_point start = Clock::now();
        engine.RunFrame(1.0f / 60.0f);
        const Clock::time_point simulated = Clock::now();
        platform.Present();
        const Clock::time_point presented = Clock::now();
        ui.push_back(timed.UiMilliseconds());
        submission.push_back(timed.Milliseconds() - timed.UiMilliseconds());
        simulation.push_back(benchsupport::Milliseconds(start, simulated) - timed.Milliseconds());
        swap.push_back(benchsupport::Milliseconds(simulated, presented));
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

}  // namespace benchsupport
