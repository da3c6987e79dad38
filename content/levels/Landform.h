#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "content/levels/LevelThemeType.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content {

// The shape and colour of a level's land, by landscape. Measured from a bank
// wall's outer face, a levee as high as the bank falls to a low, level
// floodplain, which rises into hills far out; low land keeps what stands on
// it low against the sky seen from the river. Where a shore is a beach
// instead, the ground comes up out of the water to the floodplain in a gentle
// slope. Each level's hills come from a part of the noise of its own.
class Landform {
public:
    // Metres beyond a wall's outer face at which the land is laid out across
    // a bank; the first lies over the wall top, hiding where a wall's
    // straight segment leaves a bend.
    static constexpr std::array<float, 13> kColumns = {-0.4f, 0.0f,  1.0f,  2.5f,  4.5f,  6.5f, 8.5f,
                                                       13.0f, 19.0f, 26.0f, 33.0f, 41.0f, 50.0f};
    static constexpr float kReach = kColumns.back();
    // The columns between which the land is solid (GroundSlabs): from the
    // wall's outer face out to the reach, the flat floodplain (8.5 to 26)
    // as one.
    static constexpr std::array<size_t, 10> kSolidColumns = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12};
    // Ground is drawn this much over the land's height, so that it never
    // flickers against a wall top.
    static constexpr float kLiftOverWalls = 0.02f;
    // Under the water beside a rock face: deeper than a floating boat reaches.
    static constexpr float kShoreDepth = 1.5f;
    // Rise per metre of a beach, from under the water up to the floodplain.
    static constexpr float kBeachSlope = 1.0f / 6.0f;

    Landform(LevelThemeType landscape, uint64_t seed);

    // Metres above the water of the land at `point`, `beyond` metres past the
    // outer face of a wall `bankHeight` high (the wall is a metre thick, so
    // -1 is the water's edge and less lies under the water). `beach` runs
    // from 0, a rock face and a levee like the banks', to 1, a beach.
    float Height(const engine::Vector3& point, float bankHeight, float beyond, float beach = 0.0f) const;
    // The ground's colour at `point`: the landscape's in patches, sand where
    // `beach` is high near the water.
    engine::Color ColourAt(const engine::Vector3& point, float beyond, float beach = 0.0f) const;

    // The earth of a bank's face `share` of the way up (0 at the water, 1 at
    // the land on top, whose colour is `top`), before it is shaded wet or streaked.
    engine::Color BankFaceColour(const engine::Color& top, float share) const;

private:
    float Hills(const engine::Vector3& point, float beyond) const;

    engine::Color m_ground;
    float m_noiseOffset;
    float m_hillHeight = 0.0f;        // metres above the floodplain, at the most
    engine::Color m_groundVariation;  // blended into the ground in patches
    engine::Color m_sand;
    float m_faceLight = 1.0f;  // the bank faces' earth against the ground's colour
};

}  // namespace content
