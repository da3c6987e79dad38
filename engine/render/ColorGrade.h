#pragma once

#include "engine/math/Color.h"

namespace engine {

// The grading a full-screen pass applies to a camera's image, after the
// material's tint and in this order: exposure, contrast about mid grey,
// saturation about the pixel's luminance, then the lift that tints the
// shadows (added in proportion to how dark a pixel is). The defaults change
// nothing.
struct ColorGrade {
    float exposure = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    Color lift{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
