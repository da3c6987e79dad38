#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

enum class CurveInterpolation {
    Linear,
    // Hermite segments with automatic tangents: the slope at an inner key is
    // that of its two neighbours, the first and last keys are flat, so two
    // keys ease in and out.
    Smooth,
    // Holds each key's value until the next key.
    Step,
};

// One animated value over time. Before the first key it reads the first
// value, after the last key the last value; without keys it reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys,
                   CurveInterpolation interpolation = CurveInterpolation::Linear);

    // Keeps the keys in time order; a key at the time of an existing one
    // replaces it.
    void AddKey(float time, float value);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    CurveInterpolation interpolation() const { return m_interpolation; }
    void SetInterpolation(CurveInterpolation interpolation) { m_interpolation = interpolation; }
    // Time of the last key (0 without keys).
    float duration() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    float AutoTangent(size_t index) const;
    float EvaluateSegment(size_t first, float time) const;

    std::vector<Keyframe> m_keys;
    CurveInterpolation m_interpolation = CurveInterpolation::Linear;
};

}  // namespace engine
