#include "content/levels/Landform.h"

#include <algorithm>

#include "content/levels/LevelDescription.h"
#include "content/visuals/SunAndSky.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"

namespace content {

namespace {

using engine::Color;
using engine::Mathf;
using engine::Vector3;

// The land beyond a wall, in metres beyond its outer face.
constexpr float kLeveeTop = 1.0f;
constexpr float kLeveeFoot = 8.5f;
constexpr float kFloodplainHeight = 0.6f;  // above the water
constexpr float kHillStart = 28.0f;
constexpr float kHillRise = 22.0f;         // over which hills reach their height
constexpr float kHillNoiseScale = 0.035f;  // per metre
constexpr float kPatchNoiseScale = 0.09f;
// Sand reaches this far up a beach from the water's edge, fading out over the last part.
constexpr float kSandFull = 4.0f;
constexpr float kSandEnd = 9.0f;

struct LandLook {
    float hillHeight;
    Color groundVariation;
    Color sand;
    // How much lighter than the ground a bank's face is drawn. The faces
    // stand steep, lit from the side, and most of them turn from the sun:
    // under the dim, warm side light of the volcano and the swamp, earth
    // of the ground's own colour would show as black walls.
    float faceLight;
};

// In the order of LevelThemeType: jungle, winter, volcanic, swamp.
const std::array<LandLook, 4> kLooks = {{
    {6.0f, {0.20f, 0.42f, 0.15f, 1}, {0.78f, 0.71f, 0.52f, 1}, 1.0f},
    {7.0f, {0.78f, 0.83f, 0.90f, 1}, {0.62f, 0.64f, 0.68f, 1}, 1.0f},
    {6.0f, {0.34f, 0.32f, 0.31f, 1}, {0.20f, 0.19f, 0.19f, 1}, 2.1f},
    {1.5f, {0.30f, 0.27f, 0.16f, 1}, {0.40f, 0.34f, 0.24f, 1}, 1.7f},
}};

}  // namespace

Landform::Landform(LevelThemeType landscape, uint64_t seed)
    : m_ground(LandscapeLookOf(landscape).bank), m_noiseOffset(static_cast<float>(seed % 97) * 7.31f) {
    const LandLook& look = kLooks.at(static_cast<size_t>(landscape));
    m_hillHeight = look.hillHeight;
    m_groundVariation = look.groundVariation;
    m_sand = look.sand;
    m_faceLight = look.faceLight;
}

float Landform::Hills(const Vector3& point, float beyond) const {
    const float hills = Mathf::SmoothStep(0.0f, 1.0f, (beyond - kHillStart) / kHillRise);
    const float noise = engine::Perlin::Noise(point.x * kHillNoiseScale + m_noiseOffset,
                                              point.z * kHillNoiseScale - m_noiseOffset);
    return m_hillHeight * hills * noise;
}

float Landform::Height(const Vector3& point, float bankHeight, float beyond, float beach) const {
    const float floodplain = std::min(kFloodplainHeight, bankHeight);
    const float hills = Hills(point, beyond);
    const float levee =
        1.0f - Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(kLeveeTop, kLeveeFoot, beyond));
    const float rockFace =
        beyond < -1.0f ? -kShoreDepth : floodplain + (bankHeight - floodplain) * levee + hills;
    if (beach <= 0.0f) {
        return rockFace;
    }
    const float fromWater = beyond + 1.0f;
    const float sands = std::clamp(fromWater * kBeachSlope, -kShoreDepth, floodplain) + hills;
    return Mathf::Lerp(rockFace, sands, beach);
}

Color Landform::ColourAt(const Vector3& point, float beyond, float beach) const {
    const float patch = engine::Perlin::Noise(point.x * kPatchNoiseScale, point.z * kPatchNoiseScale);
    const Color ground = Color::Lerp(m_ground, m_groundVariation, patch);
    const float sand = beach * (1.0f - Mathf::InverseLerp(kSandFull, kSandEnd, beyond + 1.0f));
    return Color::Lerp(ground, m_sand, sand);
}

Color Landform::BankFaceColour(const Color& top, float share) const {
    const Color earth = Color::Lerp(m_ground, top, share);
    return {std::min(1.0f, earth.r * m_faceLight), std::min(1.0f, earth.g * m_faceLight),
            std::min(1.0f, earth.b * m_faceLight), 1.0f};
}

}  // namespace content
