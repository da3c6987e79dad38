#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Mesh;
struct CameraView;
struct RenderFrame;
struct ShadowView;

// Draws the enabled MeshRenderers of the camera's layers whose bounds reach
// into its view, with the forward shader: one directional light,
// three-colour ambient, linear fog and the light's shadows.
// Opaque materials first by render queue, nearest first, then transparent
// ones by queue, farthest first, blended and without depth writes. Fogged
// meshes wholly beyond the fog's end are left out.
class MeshPass {
public:
    MeshPass();

    void Draw(const CameraView& view, uint32_t cullingMask, const ShadowView& shadows, RenderFrame& frame);

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        Matrix4x4 model;
        float distance;  // from the camera, for ordering transparent items
        int order;       // enabling order, so equal keys keep a stable order
    };
    struct Uniforms {
        int model, normalMatrix, viewProjection, uvTransform, color, flags, texture;
        int lightDirection, lightColor, ambientSky, ambientEquator, ambientGround;
        int cameraPosition, fogColor, fog;
        int shadowMap, shadowMatrix, shadow;
        int waves, waveSideways;
    };

    void Collect(const CameraView& view, uint32_t cullingMask);
    static bool DrawsBefore(const Item& a, const Item& b);
    void SetFrameUniforms(const CameraView& view) const;
    void SetShadowUniforms(const ShadowView& shadows) const;
    void DrawItem(const Item& item, RenderFrame& frame) const;
    void SetWaveUniforms(const Material::Waves& waves) const;

    ShaderProgram m_program;
    Uniforms m_uniforms{};
    std::vector<Item> m_items;
};

}  // namespace engine
