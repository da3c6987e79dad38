#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/Renderer.h"

namespace benchsupport {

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

struct Percentiles {
    double median;
    double p99;
};

inline Percentiles Of(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100]};
}

}  // namespace benchsupport
