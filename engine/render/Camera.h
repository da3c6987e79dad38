#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// A view into the scene, drawn from its object's transform.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Whether the renderer keeps a depth texture of this view for effects
    // (the water's shore blend).
    bool depthTextureEnabled = false;
};

}  // namespace engine
