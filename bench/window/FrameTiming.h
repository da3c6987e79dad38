#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/Renderer.h"

namespace benchwindow {

using Clock = std::chrono::steady_clock;

// The renderer in its slot, timed: marks when its part of the frame starts
// and ends.
class TimedRenderer : public engine::EngineModule {
public:
    void Render() override {
        start = Clock::now();
        renderer.Render();
        end = Clock::now();
    }

    engine::Renderer renderer;
    Clock::time_point start;
    Clock::time_point end;
};

// Milliseconds of each phase of every frame measured.
struct FramePhases {
    std::vector<double> simulation;  // the frame without its render submission
    std::vector<double> submission;
    std::vector<double> swap;
    long long drawCalls = 0;

    void Add(Clock::time_point start, Clock::time_point simulated, Clock::time_point presented,
             const TimedRenderer& timed) {
        const double render = std::chrono::duration<double, std::milli>(timed.end - timed.start).count();
        submission.push_back(render);
        simulation.push_back(std::chrono::duration<double, std::milli>(simulated - start).count() - render);
        swap.push_back(std::chrono::duration<double, std::milli>(presented - simulated).count());
        drawCalls += timed.renderer.drawCallsLastFrame();
    }

    static void Print(const char* what, std::vector<double> samples) {
        std::sort(samples.begin(), samples.end());
        std::printf("%-18s median %7.3f ms   p99 %7.3f ms\n", what, samples[samples.size() / 2],
                    samples[samples.size() * 99 / 100]);
    }

    void Print() const {
        Print("simulation", simulation);
        Print("render submission", submission);
        Print("swap", swap);
        std::printf("draw calls per frame: %.1f\n",
                    static_cast<double>(drawCalls) / static_cast<double>(simulation.size()));
    }
};

}  // namespace benchwindow
