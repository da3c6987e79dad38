/*
 * Splits a frame's milliseconds into phases, keeps the latest samples in a fixed ring and reports
 * their median, 99th percentile and maximum. Times derives a sample, Add writes it at m_next, and
 * Of and FrameMilliseconds count back from there. Clear resets only the counters: m_kept bars the
 * old samples from being read.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// The order must match kPhaseNames, since one phase number indexes both; 0 is the whole frame.
std::array<double, FrameStats::kPhaseCount> AsArray(const FrameTimes& t) {
    return {t.frame, t.simulation, t.ui, t.effects, t.shadow, t.scene, t.post, t.swap};
}

std::string SummaryFields(const FrameStats::Summary& summary) {
    char text[96];
    std::snprintf(text, sizeof text, "\"median_ms\":%.3f,\"p99_ms\":%.3f,\"max_ms\":%.3f", summary.median,
                  summary.p99, summary.max);
    return text;
}

}  // namespace

FrameTimes FrameStats::Times(const Renderer::PassTimes& passes, double engineFrame, double swap) {
    FrameTimes times;
    times.frame = engineFrame + swap;
    // Simulation and scene are remainders, held at zero or above. With engineFrame 10, total 6,
    // the four named passes 3 together and swap 2: simulation 4, scene 3, frame 12.
    times.simulation = std::max(engineFrame - passes.total, 0.0);
    times.ui = passes.ui;
    times.effects = passes.effects;
    times.shadow = passes.shadow;
    times.scene = std::max(passes.total - passes.shadow - passes.effects - passes.post - passes.ui, 0.0);
    times.post = passes.post;
    times.swap = swap;
    return times;
}

// At least one slot, because Add takes a remainder by the size.
FrameStats::FrameStats(size_t capacity) : m_samples(std::max<size_t>(capacity, 1)) {}

void FrameStats::Add(const FrameTimes& times) {
    m_samples[m_next] = AsArray(times);
    m_next = (m_next + 1) % m_samples.size();
    m_kept = std::min(m_kept + 1, m_samples.size());
    ++m_frames;
}

void FrameStats::Clear() {
    m_next = 0;
    m_kept = 0;
    m_frames = 0;
}

FrameStats::Summary FrameStats::Of(size_t phase) const {
    if (m_kept == 0) {
        return {};
    }
    std::vector<double> values;
    values.reserve(m_kept);
    for (size_t age = 0; age < m_kept; ++age) {
        // Adding the size first keeps the unsigned sum from wrapping: with 4 slots and m_next 1,
        // age 2 reads slot 2.
        values.push_back(m_samples[(m_next + m_samples.size() - 1 - age) % m_samples.size()][phase]);
    }
    std::sort(values.begin(), values.end());
    // Ranks are taken without interpolation: 200 samples give indices 100, 198 and 199.
    return {values[values.size() / 2], values[std::min(values.size() * 99 / 100, values.size() - 1)],
            values.back()};
}

double FrameStats::FrameMilliseconds(size_t age) const {
    if (age >= m_kept) {
        return 0.0;
    }
    return m_samples[(m_next + m_samples.size() - 1 - age) % m_samples.size()][0];
}

std::string FrameStats::ToJson() const {
    std::string json = "{\"frames\":" + std::to_string(m_frames) + "," + SummaryFields(Of(0));
    for (size_t phase = 1; phase < kPhaseCount; ++phase) {
        json += ",\"" + std::string(kPhaseNames[phase]) + "\":{" + SummaryFields(Of(phase)) + "}";
    }
    return json + "}";
}

}  // namespace engine
