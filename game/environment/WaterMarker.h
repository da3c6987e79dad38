#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

// A flat marker lying on the water (a boost pad's arrows), on an object with a
// mesh filter and a mesh renderer, built a little above the water (the flat
// water far from the kayak). Its texture scrolls; while the kayak is near, its
// vertices ride the river's waves at that height above them, as the water near
// the kayak does, so that wave crests never cover it. Only the look moves: no
// collider is touched.
class WaterMarker : public engine::Behaviour {
public:
    // Nearer the kayak than this (metres, from the marker's origin) it rides the waves.
    static constexpr float kWaveDistance = 30.0f;

    void Start() override;
    void Update() override;

    engine::Vector2 m_scrollSpeed;  // texture units per second

private:
    void RideWaves();

    engine::Ref<engine::MeshFilter> m_mesh;
    std::shared_ptr<engine::Material> m_mat;
    std::vector<engine::Vector3> m_flatVertices;  // object space, as built
    std::vector<engine::Vector3> m_vertices;      // object space, as drawn
};
