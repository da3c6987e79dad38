#pragma once

#include <algorithm>

namespace engine {

struct FixedStepPlan {
    int steps = 0;         // fixed steps to run this frame
    double remainder = 0;  // accumulated time carried to the next frame, below one step
};

// How many fixed steps a frame runs, from the scaled time accumulated so far.
// At most `maxSteps` run; a longer backlog is dropped, so after a hitch the
// game slows down for a frame instead of spiralling into ever longer frames.
constexpr FixedStepPlan PlanFixedSteps(double accumulated, double step, int maxSteps) {
    if (accumulated < step) {
        return {0, std::max(accumulated, 0.0)};
    }
    // Tolerance keeps 0.06 / 0.02 at 3 steps despite binary rounding.
    auto whole = static_cast<int>(accumulated / step + 1e-9);
    if (whole > maxSteps) {
        return {maxSteps, 0.0};
    }
    return {whole, std::max(accumulated - whole * step, 0.0)};
}

}  // namespace engine
