#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Light;
class Mesh;
struct CameraView;
struct RenderFrame;

// What the scene pass needs of a frame's shadows.
struct ShadowView {
    Matrix4x4 worldToMap;  // world point → map x, y and depth, each 0..1
    unsigned int map = 0;  // the depth texture, compared when sampled; bound even when off
    float strength = 0.0f;
    float distance = 0.0f;      // metres from the camera where shadows have faded out
    float normalOffset = 0.0f;  // metres a receiver's point moves along its normal before the lookup
    bool on = false;
};

// The sun's shadow map: one depth pass of the shadow casters as the first
// enabled light sees them, over a square that holds the camera's view out to
// RenderSettings::shadowDistance, kept on whole texels so that edges do not
// crawl as the camera moves. Casters are the lit, opaque MeshRenderers with
// castShadows, culled against the light's box.
class ShadowPass {
public:
    static constexpr int kMapSize = 768;  // texels each way

    ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;
    ~ShadowPass();

    // Draws the map for the view when the light casts shadows; off without
    // a light, without shadows or with a shadow distance of 0. Leaves the
    // screen's framebuffer bound, at the frame's size.
    const ShadowView& Draw(const CameraView& view, uint32_t cullingMask, RenderFrame& frame);
    // The same switched off, for views that show no shadows.
    const ShadowView& Off();

private:
    void Fit(const CameraView& view, const Light& sun, float distance);
    void DrawCasters(uint32_t cullingMask, RenderFrame& frame);
    void DrawCaster(const Mesh& mesh, const Matrix4x4& model, RenderFrame& frame) const;

    ShaderProgram m_program;
    int m_model = -1;
    int m_lightViewProjection = -1;
    unsigned int m_framebuffer = 0;
    unsigned int m_depthTexture = 0;
    Matrix4x4 m_lightMatrix;
    ShadowView m_view;
};

}  // namespace engine
