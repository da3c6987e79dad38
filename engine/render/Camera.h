#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Material.h"

namespace engine {

// A view into the scene, drawn from its object's transform.
class Camera final : public Behaviour {
public:
    enum class ClearFlags {
        Color,      // starts from `backgroundColor`
        DepthOnly,  // draws over what earlier cameras drew
    };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Whether the renderer keeps a depth texture of this view for effects
    // (the water's shore blend).
    bool depthTextureEnabled = false;

    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0.0f;
    // Draws after the 2D overlay: the UI camera that shows 3D models (boats,
    // prizes) on top of the interface. Usually with ClearFlags::DepthOnly.
    bool drawsOverOverlay = false;
    ClearFlags clearFlags = ClearFlags::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // The layers this camera shows (bit per layer).
    uint32_t cullingMask = LayerMask::kEverything;
    // When set, the camera's image is drawn to the screen through this
    // material (a full-screen pass: tint and the keywords "ACES_ON" / "ACES_OFF").
    std::shared_ptr<Material> postProcessMaterial;

    struct Ray {
        Vector3 origin;
        Vector3 direction;  // unit length
    };
    // The ray from the camera through a screen point (pixels, origin bottom
    // left), for taps on the 3D scene.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    // Where a world point shows on the screen: x and y in pixels (origin
    // bottom left), z its distance in front of the camera along its view
    // (0 or less: behind it, and x, y mean nothing). The inverse of
    // ScreenPointToRay.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;

    void OnEnable() override { ActiveList<Camera>::Add(*this); }
    void OnDisable() override { ActiveList<Camera>::Remove(*this); }
};

}  // namespace engine
