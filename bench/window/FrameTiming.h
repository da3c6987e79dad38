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
#include "engine/render/Renderer.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The renderer in its slot, timed: marks when its part of the frame starts
// and ends.
class TimedRenderer : public engine::EngineModule {
public:
    void Render() override {
        start = Clock::now();
        renderer.Render();
        end = Clock::now();
    }
    double Milliseconds() const { return benchsupport::Milliseconds(start, end); }

    engine::Renderer renderer;
    Clock::time_point start;
    Clock::time_point end;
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
    std::vector<double> simulation;  // the frame without its render submission
    std::vector<double> submission;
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
        submission.push_back(timed.Milliseconds());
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
        Print("render submission", submission);
        Print("swap", swap);
        std::printf("draw calls per frame: %.1f\n",
                    static_cast<double>(drawCalls) / static_cast<double>(simulation.size()));
    }
};

}  // namespace benchsupport
