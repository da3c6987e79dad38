/*
 * Builds the GLSL text that moves a vertex with the waves: first the noise's permutation as a
 * constant array, written out from the CPU's own table, then the functions that read it. RideWaves
 * measures the swell on either side of the point for the normal before it moves the point, since
 * the other order would sample around the displaced place. The swell is centred on zero: with a
 * height of 2, noise of 0.75 lifts a point by (0.75 - 0.5) * 2 = 0.5.
 */
#include "engine/render/WaveShader.h"

#include "engine/math/Perlin.h"

namespace engine {

namespace {

// Line for line the CPU noise: the same hash, fade, gradients and clamp.
constexpr const char* kNoise = R"(
int Hash(int i) {
    return kPermutation[i & 255];
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float Gradient(int hash, float x, float y) {
    int h = hash & 7;
    if (h == 0) return x + y;
    if (h == 1) return -x + y;
    if (h == 2) return x - y;
    if (h == 3) return -x - y;
    if (h == 4) return x;
    if (h == 5) return -x;
    if (h == 6) return y;
    return -y;
}

float PerlinNoise(float x, float y) {
    float fx = floor(x);
    float fy = floor(y);
    int xi = int(fx);
    int yi = int(fy);
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    int a = Hash(Hash(xi) + yi);
    int b = Hash(Hash(xi + 1) + yi);
    int c = Hash(Hash(xi) + yi + 1);
    int d = Hash(Hash(xi + 1) + yi + 1);
    float bottom = Gradient(a, dx, dy) + u * (Gradient(b, dx - 1.0, dy) - Gradient(a, dx, dy));
    float top = Gradient(c, dx, dy - 1.0) + u * (Gradient(d, dx - 1.0, dy - 1.0) - Gradient(c, dx, dy - 1.0));
    float n = bottom + v * (top - bottom);
    return clamp((n + 1.0) * 0.5, 0.0, 1.0);
}

uniform vec4 u_waves;  // noise scale, speed, height, time
uniform float u_waveSideways;

// The pattern moves at different speeds along x and z, so the swell never
// repeats in an obvious way.
vec3 Swell(vec3 p) {
    float t = u_waves.w;
    float u = 0.5 * u_waves.x * p.x + 0.3 * u_waves.y * t;
    float v = u_waves.x * p.z + u_waves.y * t;
    float n = (PerlinNoise(u, v) - 0.5) * u_waves.z;
    return vec3(p.x + u_waveSideways * n, p.y + n, p.z + u_waveSideways * n);
}

// The normal from the swell a metre either way on the surface, about as far
// as its mesh's neighbouring vertices.
void RideWaves(inout vec3 position, inout vec3 normal) {
    vec3 up = normalize(normal);
    vec3 across = normalize(cross(up, vec3(0.0, 0.0, 1.0)));
    vec3 along = cross(across, up);
    vec3 toAcross = Swell(position + across) - Swell(position - across);
    vec3 toAlong = Swell(position + along) - Swell(position - along);
    normal = normalize(cross(toAlong, toAcross));
    position = Swell(position);
}
)";

// The declared size is fixed, and GLSL accepts the array only when the permutation has exactly 256
// values.
std::string PermutationTable() {
    std::string table = "const int kPermutation[256] = int[256](";
    for (const uint8_t value : Perlin::Permutation()) {
        table += std::to_string(value) + ",";
    }
    // The loop leaves a comma at the end, which becomes the closing bracket: "7,3," turns into
    // "7,3)".
    table.back() = ')';
    return table + ";\n";
}

}  // namespace

std::string WaveShader::Source() {
    // The table goes first because GLSL needs kPermutation declared before Hash uses it.
    return PermutationTable() + kNoise;
}

}  // namespace engine
