#include "game/kayak/River.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/math/Perlin.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using engine::Vector3;

namespace {

constexpr float kRayStartAbove = 15.0f;
constexpr float kRayLength = 50.0f;
// Of the wave's lift, the share that also moves a point along x and along z.
constexpr float kWaveSideways = 0.5f;

// Looked up by name on every cast: no allocation, and a layer named after the
// first query still counts. An unnamed layer means no river at all.
uint32_t RiverMask() {
    const int layer = engine::LayerMask::NameToLayer("River");
    return layer < 0 ? 0u : 1u << layer;
}

}  // namespace

bool River::FindRiverBed(const Vector3& pos, engine::RaycastHit& hit) {
    const Vector3 origin = pos + Vector3::up * kRayStartAbove;
    return engine::Physics::Raycast(origin, Vector3::down, hit, kRayLength, RiverMask());
}

// Without a river component in the scene the surface is the bare collider.
float River::GetWaterLevel(const Vector3& pos) {
    engine::RaycastHit hit;
    if (!FindRiverBed(pos, hit)) {
        return kNoRiverLevel;
    }
    const River* river = Instance();
    return river != nullptr ? river->GetWaterPosition(hit.point).y : hit.point.y;
}

Vector3 River::GetWaterNormal(const Vector3& pos) {
    engine::RaycastHit hit;
    return FindRiverBed(pos, hit) ? hit.normal : Vector3::zero;
}

// The pattern moves at different speeds along x and z, so the swell never
// repeats in an obvious way.
Vector3 River::GetWaterPosition(const Vector3& point) const {
    const float t = engine::Time::timeSinceLevelLoad();
    const float u = 0.5f * m_perlinScale * point.x + 0.3f * m_waveSpeed * t;
    const float v = m_perlinScale * point.z + m_waveSpeed * t;
    const float n = (engine::Perlin::Noise(u, v) - 0.5f) * m_waveHeight;
    return {point.x + kWaveSideways * n, point.y + n, point.z + kWaveSideways * n};
}

engine::Material::Waves River::DrawnWaves() const {
    return {.noiseScale = m_perlinScale,
            .speed = m_waveSpeed,
            .height = m_waveHeight,
            .sideways = kWaveSideways,
            .time = engine::Time::timeSinceLevelLoad()};
}
