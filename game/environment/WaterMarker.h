#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

// A flat marker lying on the water (a boost pad's arrows), on an object with a
// mesh filter and a mesh renderer, built a little above the water at rest. Its texture scrolls, and its
// material draws its vertices riding the river's waves at that height above them, as the water does, so that
// wave crests never cover it. Only the look moves: its mesh and any collider stay.
class WaterMarker : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Vector2 m_scrollSpeed;  // texture units per second

private:
    void RideWaves();

    std::shared_ptr<engine::Material> m_mat;
};
