#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    // Each channel, alpha too, blended with t clamped to 0..1.
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
                Mathf::Lerp(a.a, b.a, t)};
    }
};

}  // namespace engine
