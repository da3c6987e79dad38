#pragma once

#include <memory>

#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
struct RaycastHit;
}

// The river surface: the colliders on the "River" layer (the bed shape the
// level designer modelled), raised and lowered by a moving noise wave.
class River : public engine::SingletonBehaviour<River> {
public:
    // The level reported where no river collider lies under or over a point.
    static constexpr float kNoRiverLevel = 1000.0f;

    // Height of the water surface under or over `pos`; kNoRiverLevel when no
    // river collider lies between 15 above and 35 below it.
    static float GetWaterLevel(const engine::Vector3& pos);
    // Normal of the river collider under `pos`, without the wave; zero when
    // none is found.
    static engine::Vector3 GetWaterNormal(const engine::Vector3& pos);

    // A point of the river collider moved by the wave at the present time.
    engine::Vector3 GetWaterPosition(const engine::Vector3& point) const;
    // The same wave at the present time, for a material's "WAVES" keyword to
    // draw: a vertex of the river collider drawn with it lands on GetWaterPosition.
    engine::Material::Waves DrawnWaves() const;

    std::shared_ptr<engine::Material> m_riverMaterial;
    float m_perlinScale = 0.3f;
    float m_waveSpeed = -1.2f;
    float m_waveHeight = 1.0f;

private:
    static bool FindRiverBed(const engine::Vector3& pos, engine::RaycastHit& hit);
};
