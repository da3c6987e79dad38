#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Milliseconds of one frame, whole and by phase. The renderer's phases
// (shadow, scene, effects, post, ui) are what its CPU spent submitting them,
// or, while Renderer::timePasses is set, until the GPU had finished them.
struct FrameTimes {
    double frame = 0.0;       // the engine's frame and the swap
    double simulation = 0.0;  // the engine's frame without its render phase
    double ui = 0.0;          // the 2D overlays laid out and drawn
    double effects = 0.0;     // the particles and text meshes drawn
    double shadow = 0.0;      // the sun's shadow map
    double scene = 0.0;       // the cameras' meshes, the rest of the render phase with them
    double post = 0.0;        // the full-screen passes (grading, the scale-up)
    double swap = 0.0;        // the platform's Present: the frame finished and shown
};

// The frame times of a run: the last `capacity` frames are kept in storage
// taken once, so adding a frame never allocates.
class FrameStats {
public:
    static constexpr size_t kPhaseCount = 8;
    // The phases in FrameTimes' order, as the JSON line names them.
    static constexpr std::array<const char*, kPhaseCount> kPhaseNames = {
        "frame", "simulation", "ui", "effects", "shadow", "scene", "post", "swap"};

    struct Summary {
        double median = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };

    explicit FrameStats(size_t capacity);

    // A frame's times from the renderer's passes, the milliseconds of the
    // engine's frame (the render phase in it) and of the swap.
    static FrameTimes Times(const Renderer::PassTimes& passes, double engineFrame, double swap);

    void Add(const FrameTimes& times);
    void Clear();

    // Every frame added, also those no longer kept.
    long long frames() const { return m_frames; }
    // Of the frames kept; zeros before the first. Allocates: for reports.
    Summary Of(size_t phase) const;
    // The whole frame's milliseconds `age` frames ago (0: the last one); 0
    // for frames not kept.
    double FrameMilliseconds(size_t age) const;
    size_t kept() const { return m_kept; }

    // One line: "frames", then "median_ms", "p99_ms", "max_ms" of the whole
    // frame, then an object of the same three for each phase.
    std::string ToJson() const;

private:
    using Sample = std::array<double, kPhaseCount>;

    std::vector<Sample> m_samples;
    size_t m_next = 0;
    size_t m_kept = 0;
    long long m_frames = 0;
};

}  // namespace engine
