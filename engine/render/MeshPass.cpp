/*
 * Draws one camera's view of the scene's meshes with a single shader program. Draw first has
 * Collect fill and sort m_items, then sets the uniforms shared by the whole view, and then issues
 * up to one draw call per item. The items hold plain pointers to meshes and materials and are
 * rebuilt on each Draw, so they are good for that call only. A material's keywords travel to the
 * shader as bits of one integer, whose values must agree on both sides. Texture unit 0 carries the
 * material's texture and unit 1 the shadow map.
 */
#include "engine/render/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>

#include "engine/render/Bounds.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/VisibleMeshes.h"
#include "engine/render/WaveShader.h"

namespace engine {

namespace {

// RideWaves is not defined in this string; it has to come from the source that the constructor
// puts in front. It runs before the outputs are written, so that lighting, fog and shadow lookup
// follow the moved surface. The shadow lookup point is pushed out along the normal by u_shadow.z,
// which keeps a surface from shading itself.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;
uniform mat4 u_shadowMatrix;
uniform vec4 u_shadow;  // strength, distance, normal offset, on
uniform int u_flags;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shadowCoord;
const int WAVES = 8;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 normal = u_normalMatrix * a_normal;
    if ((u_flags & WAVES) != 0) {
        RideWaves(world.xyz, normal);
    }
    v_worldPosition = world.xyz;
    v_normal = normal;
    // Per vertex: the map is a parallel projection, so the coordinate is linear across a triangle.
    v_shadowCoord = (u_shadowMatrix * vec4(world.xyz + normalize(v_normal) * u_shadow.z, 1.0)).xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Unlit materials skip sun and ambient light but still take fog. With fog from 10 to 50, a point
// at distance 30 has visibility (50 - 30) / 40 = 0.5; the lower bound on the divisor covers a
// start equal to the end. Shadows fade over the last fifth of their distance: for 50, the fade is
// 0 at 40, 0.5 at 45 and 1 at 50. Alpha is left alone by both light and fog.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shadowCoord;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_flags;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, end, on
uniform highp sampler2DShadow u_shadowMap;
uniform vec4 u_shadow;  // strength, distance, normal offset, on
layout(location = 0) out vec4 o_color;

const int UNLIT = 1;
const int VERTEX_COLOR = 2;
const int FOG_OFF = 4;

vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
}

// The share of the sun that reaches this point: one filtered lookup (the
// four nearest comparisons blended) softens the edge, and shadows fade out
// towards their distance, past which the map is not read at all.
float SunShare() {
    vec3 p = v_shadowCoord;
    float fade = clamp((length(v_worldPosition - u_cameraPosition) / u_shadow.y - 0.8) * 5.0, 0.0, 1.0);
    if (u_shadow.w < 0.5 || fade >= 1.0 || any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) {
        return 1.0;
    }
    float lit = texture(u_shadowMap, p);
    return 1.0 - u_shadow.x * (1.0 - lit) * (1.0 - fade);
}

void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color;
    if ((u_flags & VERTEX_COLOR) != 0) {
        albedo *= v_color;
    }
    vec3 rgb = albedo.rgb;
    if ((u_flags & UNLIT) == 0) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, -u_lightDirection), 0.0);
        if (diffuse > 0.0) {
            diffuse *= SunShare();
        }
        rgb *= Ambient(n) + u_lightColor * diffuse;
    }
    if (u_fog.z > 0.5 && (u_flags & FOG_OFF) == 0) {
        float distance = length(v_worldPosition - u_cameraPosition);
        float visibility = clamp((u_fog.y - distance) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);
        rgb = mix(u_fogColor, rgb, visibility);
    }
    o_color = vec4(rgb, albedo.a);
}
)";

// Must equal WAVES in the vertex shader.
constexpr int kWavesFlag = 8;

// The values 1, 2 and 4 must match UNLIT, VERTEX_COLOR and FOG_OFF in the fragment shader. Bits
// are combined, so UNLIT with FOG_OFF gives 5, a repeated keyword changes nothing and an unknown
// one adds 0.
int KeywordFlags(const Material& material) {
    int flags = 0;
    for (const std::string& keyword : material.shaderKeywords()) {
        flags |= keyword == "UNLIT"          ? 1
                 : keyword == "VERTEX_COLOR" ? 2
                 : keyword == "FOG_OFF"      ? 4
                 : keyword == "WAVES"        ? kWavesFlag
                                             : 0;
    }
    return flags;
}

void SetColor3(int location, const Color& color, float scale = 1.0f) {
    glUniform3f(location, color.r * scale, color.g * scale, color.b * scale);
}

void SetVector3(int location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// The upper 3×3 of the inverse transpose, so normals stay perpendicular under non-uniform scale.
void SetNormalMatrix(int location, const Matrix4x4& model) {
    const Matrix4x4 inverse = model.Inverse();
    float normal[9];
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The array is filled column by column, as OpenGL expects, while the inverse is read
            // with row and column swapped; that swap is the transpose. Element 3, the top of the
            // second column, is inverse.At(1, 0).
            normal[column * 3 + row] = inverse.At(column, row);
        }
    }
    glUniformMatrix3fv(location, 1, GL_FALSE, normal);
}

// Metres beyond which fogged surfaces are wholly the fog's colour; without fog, none.
float FogEnd() {
    const RenderSettings& settings = RenderSettings::Current();
    // Taking the larger value means that settings with the start beyond the end drop fewer meshes,
    // not more. Infinity makes the distance test in Collect fail for every finite distance, so
    // without fog nothing is left out.
    return settings.fog ? std::max(settings.fogEndDistance, settings.fogStartDistance)
                        : std::numeric_limits<float>::infinity();
}

// Created on first use and kept until the program ends, so items may point to it like any other
// material.
const Material& DefaultMaterial() {
    static const Material material("Default");
    return material;
}

}  // namespace

MeshPass::MeshPass() : m_program(WaveShader::Source() + kVertexShader, kFragmentShader) {
    const ShaderProgram& p = m_program;
    // The values are assigned by position: their order must follow the members of Uniforms
    // exactly, or a location ends up under another name without any error. The last two uniforms
    // belong to the wave source, as neither string here declares them.
    m_uniforms = {p.Uniform("u_model"),          p.Uniform("u_normalMatrix"),   p.Uniform("u_viewProjection"),
                  p.Uniform("u_uvTransform"),    p.Uniform("u_color"),          p.Uniform("u_flags"),
                  p.Uniform("u_texture"),        p.Uniform("u_lightDirection"), p.Uniform("u_lightColor"),
                  p.Uniform("u_ambientSky"),     p.Uniform("u_ambientEquator"), p.Uniform("u_ambientGround"),
                  p.Uniform("u_cameraPosition"), p.Uniform("u_fogColor"),       p.Uniform("u_fog"),
                  p.Uniform("u_shadowMap"),      p.Uniform("u_shadowMatrix"),   p.Uniform("u_shadow"),
                  p.Uniform("u_waves"),          p.Uniform("u_waveSideways")};
}

void MeshPass::Draw(const CameraView& view, uint32_t cullingMask, const ShadowView& shadows,
                    RenderFrame& frame) {
    Collect(view, cullingMask);
    if (m_items.empty()) {
        return;
    }
    // Uniform calls act on the program in use, so this has to come before the setters below.
    m_program.Use();
    SetFrameUniforms(view);
    SetShadowUniforms(shadows);
    glEnable(GL_CULL_FACE);
    // Mirrors the GL state, which is expected to be blending off and depth writes on at this
    // point. As the opaque items are sorted to the front, the switch happens at most once.
    // Transparent items do not write depth, so they cannot hide one another.
    bool blending = false;
    for (const Item& item : m_items) {
        if (item.material->isTransparent() != blending) {
            blending = !blending;
            (blending ? glEnable : glDisable)(GL_BLEND);
            glDepthMask(blending ? GL_FALSE : GL_TRUE);
        }
        DrawItem(item, frame);
    }
    glDisable(GL_BLEND);
    // Depth writes must be on again even if the last item was transparent: glClear respects the
    // depth mask and would otherwise leave the depth buffer uncleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void MeshPass::Collect(const CameraView& view, uint32_t cullingMask) {
    // Clearing keeps the vector's memory for the next call.
    m_items.clear();
    int order = 0;
    const float fogEnd = FogEnd();
    ForEachVisibleMesh(
        Frustum::Of(view.viewProjection), cullingMask,
        [&](const MeshRenderer& renderer, const Mesh& mesh, const Matrix4x4& model) {
            const Material* material = renderer.material() ? renderer.material().get() : &DefaultMaterial();
            const Bounds bounds = mesh.bounds().Transformed(model);
            // Measured to the nearest point of the bounds, so a mesh that only reaches into the
            // fog's end is kept: with the end at 100, bounds from 90 to 130 still draw. FOG_OFF
            // materials keep their own colour at any distance and must not be dropped.
            if (Vector3::Distance(bounds.ClosestPoint(view.position), view.position) > fogEnd &&
                !material->IsKeywordEnabled("FOG_OFF")) {
                return;  // wholly in the fog: it would draw as the fog's colour over the fog's colour
            }
            // The translation column of the matrix: sorting goes by the object's origin, not by
            // the centre of its bounds.
            const Vector3 position(model.At(0, 3), model.At(1, 3), model.At(2, 3));
            m_items.push_back({&mesh, material, model, Vector3::Distance(position, view.position), order++});
        });
    std::sort(m_items.begin(), m_items.end(), DrawsBefore);
}

// Opaque items first, nearest first, so that the depth test spares the
// pixels they cover from everything behind them; then the transparent ones,
// farthest first, so that they blend over what is behind them. Within each,
// lower queues first.
bool MeshPass::DrawsBefore(const Item& a, const Item& b) {
    const bool aTransparent = a.material->isTransparent();
    if (aTransparent != b.material->isTransparent()) {
        return !aTransparent;
    }
    // The queue outweighs distance: an opaque item in queue 10 at distance 50 comes before one in
    // queue 20 at distance 5.
    if (a.material->renderQueue != b.material->renderQueue) {
        return a.material->renderQueue < b.material->renderQueue;
    }
    if (a.distance != b.distance) {
        return aTransparent ? a.distance > b.distance : a.distance < b.distance;
    }
    // std::sort does not keep equal elements in order. Without this last key, overlapping
    // transparent items at equal distance could swap places between frames.
    return a.order < b.order;
}

void MeshPass::SetFrameUniforms(const CameraView& view) const {
    const RenderSettings& settings = RenderSettings::Current();
    // Only the first active light is used. Without one, its colour is set to black, which cancels
    // the diffuse term whatever direction the uniform still holds.
    const std::vector<Light*>& lights = ActiveList<Light>::items();
    if (lights.empty()) {
        glUniform3f(m_uniforms.lightColor, 0.0f, 0.0f, 0.0f);
    } else {
        const Light& sun = *lights.front();
        SetColor3(m_uniforms.lightColor, sun.color, sun.intensity);
        SetVector3(m_uniforms.lightDirection, sun.transform().forward());
    }
    glUniformMatrix4fv(m_uniforms.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform1i(m_uniforms.texture, 0);
    SetColor3(m_uniforms.ambientSky, settings.ambientSkyColor);
    SetColor3(m_uniforms.ambientEquator, settings.ambientEquatorColor);
    SetColor3(m_uniforms.ambientGround, settings.ambientGroundColor);
    SetVector3(m_uniforms.cameraPosition, view.position);
    SetColor3(m_uniforms.fogColor, settings.fogColor);
    glUniform3f(m_uniforms.fog, settings.fogStartDistance, settings.fogEndDistance,
                settings.fog ? 1.0f : 0.0f);
}

void MeshPass::SetShadowUniforms(const ShadowView& shadows) const {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows.map);
    // Set even when shadows are off, since OpenGL refuses to draw when a shadow sampler and an
    // ordinary one point at the same unit.
    glUniform1i(m_uniforms.shadowMap, 1);
    glUniformMatrix4fv(m_uniforms.shadowMatrix, 1, GL_FALSE, shadows.worldToMap.m);
    // The shader divides by the shadow distance, so it is kept above 0.
    glUniform4f(m_uniforms.shadow, shadows.strength, std::max(shadows.distance, 0.001f), shadows.normalOffset,
                shadows.on ? 1.0f : 0.0f);
}

void MeshPass::DrawItem(const Item& item, RenderFrame& frame) const {
    const GpuMeshCache::Entry& gpu = frame.meshes.Prepare(*item.mesh, frame.number);
    // Leaves before any state is set or counted when there is nothing to draw.
    if (gpu.indexCount == 0) {
        return;
    }
    const Material& material = *item.material;
    // Needed for the first item too: SetShadowUniforms leaves unit 1 active, and binding there
    // would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.textures.Prepare(material.texture.get(), frame.number));
    glUniformMatrix4fv(m_uniforms.model, 1, GL_FALSE, item.model.m);
    SetNormalMatrix(m_uniforms.normalMatrix, item.model);
    glUniform4f(m_uniforms.uvTransform, material.textureScale.x, material.textureScale.y,
                material.textureOffset.x, material.textureOffset.y);
    glUniform4f(m_uniforms.color, material.color.r, material.color.g, material.color.b, material.color.a);
    const int flags = KeywordFlags(material);
    glUniform1i(m_uniforms.flags, flags);
    // The program keeps the previous item's wave values, which does no harm because the shader
    // calls RideWaves only when this bit is set.
    if ((flags & kWavesFlag) != 0) {
        SetWaveUniforms(material.waves);
    }
    glBindVertexArray(gpu.vertexArray);
    // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++frame.drawCalls;
    frame.triangles += gpu.indexCount / 3;
}

void MeshPass::SetWaveUniforms(const Material::Waves& waves) const {
    glUniform4f(m_uniforms.waves, waves.noiseScale, waves.speed, waves.height, waves.time);
    glUniform1f(m_uniforms.waveSideways, waves.sideways);
}

}  // namespace engine
