#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/ActiveList.h"

namespace engine {

// A directional light (the sun) shining along its object's forward axis.
// The renderer lights the scene with the first enabled one, and draws its
// shadows when it casts them.
class Light final : public Behaviour {
public:
    enum class Shadows {
        None,
        Soft,  // a shadow map over RenderSettings::shadowDistance, its edges filtered
    };

    Color color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    Shadows shadows = Shadows::None;
    // 0..1: the share of the light a shadow takes away.
    float shadowStrength = 1.0f;

    void OnEnable() override { ActiveList<Light>::Add(*this); }
    void OnDisable() override { ActiveList<Light>::Remove(*this); }
};

}  // namespace engine
