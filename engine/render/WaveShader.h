#pragma once

#include <string>

namespace engine {

// The vertex shader's part of a material's "WAVES" keyword: Perlin::Noise
// written in GLSL over the same permutation, and the swell it drives, so the
// drawn surface moves exactly as the one computed on the CPU.
class WaveShader {
public:
    // Declarations and functions for a vertex shader body: the uniform
    // `u_waves` (noise scale, speed, height, time), `u_waveSideways`, and
    // `void RideWaves(inout vec3 worldPosition, inout vec3 worldNormal)`.
    static std::string Source();
};

}  // namespace engine
