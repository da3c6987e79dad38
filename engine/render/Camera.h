#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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

    struct Ray {
        Vector3 origin;
        Vector3 direction;  // unit length
    };
    // The ray from the camera through a screen point (pixels, origin bottom
    // left), for taps on the 3D scene.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
};

}  // namespace engine
