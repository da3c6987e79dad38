#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Daylight.h"
#include "engine/render/Light.h"

// The map's light follows its camera through the landscapes: the sun, the
// three ambient colours, the haze and the sky of the level the camera looks
// at, blended from one level's to the next's between their nodes, so each
// stretch of the map is lit as its level is.
class Map_Lighting : public engine::Behaviour {
public:
    // One level's light, at its node's Z.
    struct Key {
        float z = 0.0f;
        engine::Daylight light;
    };

    void LateUpdate() override;

    // Scene data: keys in order of Z, at least one.
    std::vector<Key> m_keys;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Light> m_sun;
    float m_lookAhead = 0.0f;  // metres along Z from the camera to where it looks

private:
    engine::Daylight LightAt(float z) const;
};
