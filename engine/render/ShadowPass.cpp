/*
 * Draws the depth of the shadow casters, as the first active light sees them, into a square
 * texture and hands out a ShadowView for looking it up. Draw either switches the view off or runs
 * Fit, which derives the light's matrices from the camera's view, and then DrawCasters, which
 * culls and projects with the matrix Fit left in m_lightMatrix. The ShadowView returned is the
 * pass's own member, so the next Draw or Off changes what an earlier caller still holds by
 * reference.
 */
#include "engine/render/ShadowPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VisibleMeshes.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * (u_model * vec4(a_position, 1.0));
}
)";

constexpr const char* kFragmentShader = R"(
void main() {
}
)";

// Metres towards the sun beyond the view's sphere from which casters still
// throw shadows into it: cliffs and trees taller than the view is deep.
constexpr float kCasterReach = 60.0f;
// Receivers look their point up this many texels along their normal, so that
// a lit surface does not shadow itself.
constexpr float kNormalOffsetTexels = 1.125f;

// A renderer without a material counts as opaque and lit, so it casts.
bool CastsShadows(const MeshRenderer& renderer) {
    const Material* material = renderer.material().get();
    return renderer.castShadows &&
           (material == nullptr || (!material->isTransparent() && !material->IsKeywordEnabled("UNLIT")));
}

// The eight corners of the view's volume from its near plane to `distance`.
std::array<Vector3, 8> SliceCorners(const CameraView& view, float distance) {
    // The projection scales x by 1 / tan of the half angle, so the inverse is the view's half
    // width at depth 1: a scale of 0.5 gives 2, or 20 metres to each side at depth 10.
    const float tanX = 1.0f / view.projection.At(0, 0);
    const float tanY = 1.0f / view.projection.At(1, 1);
    // The near plane is where clip z equals -w, with w the depth d: At(2, 2) * d + At(2, 3) = -d,
    // solved for d. Entries of 2 and -3 give -3 / -3 = 1.
    const float nearDepth = view.projection.At(2, 3) / (-1.0f - view.projection.At(2, 2));
    std::array<Vector3, 8> corners;
    int i = 0;
    for (float depth : {nearDepth, distance}) {
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                corners[i++] = view.position + view.forward * depth + view.right * (sx * depth * tanX) +
                               view.up * (sy * depth * tanY);
            }
        }
    }
    return corners;
}

// Light-space box [x ± r, y ± r, zNear..zFar] onto GL's -1..1 cube.
Matrix4x4 Orthographic(const Vector3& centre, float radius, float zNear, float zFar) {
    // The last row is not written here, so this relies on a new Matrix4x4 being the identity.
    Matrix4x4 m;
    m.At(0, 0) = 1.0f / radius;
    m.At(0, 3) = -centre.x / radius;
    m.At(1, 1) = 1.0f / radius;
    m.At(1, 3) = -centre.y / radius;
    m.At(2, 2) = 2.0f / (zFar - zNear);
    m.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// GL's -1..1 cube onto the map's 0..1.
Matrix4x4 ToMapCoordinates() {
    Matrix4x4 m;
    for (int axis = 0; axis < 3; ++axis) {
        m.At(axis, axis) = 0.5f;
        m.At(axis, 3) = 0.5f;
    }
    return m;
}

}  // namespace

ShadowPass::ShadowPass() : m_program(kVertexShader, kFragmentShader) {
    m_model = m_program.Uniform("u_model");
    m_lightViewProjection = m_program.Uniform("u_lightViewProjection");
    glGenTextures(1, &m_depthTexture);
    glBindTexture(GL_TEXTURE_2D, m_depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared texture blends the four nearest
    // comparisons: the first step of the edges' softening.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the outcome of reference <= stored depth, 1 for a point no farther from the
    // sun than the nearest caster, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depthTexture, 0);
    // There is no colour attachment; desktop GL 3.3 calls the framebuffer incomplete while a draw
    // or read buffer still names one.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_view.map = m_depthTexture;
}

ShadowPass::~ShadowPass() {
    if (!GlContextExists()) {
        return;
    }
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_depthTexture);
}

const ShadowView& ShadowPass::Off() {
    m_view.on = false;
    return m_view;
}

const ShadowView& ShadowPass::Draw(const CameraView& view, uint32_t cullingMask, RenderFrame& frame) {
    const std::vector<Light*>& lights = ActiveList<Light>::items();
    const float distance = RenderSettings::Current().shadowDistance;
    if (lights.empty() || lights.front()->shadows == Light::Shadows::None || distance <= 0.0f) {
        return Off();
    }
    Fit(view, *lights.front(), distance);
    DrawCasters(cullingMask, frame);
    return m_view;
}

void ShadowPass::Fit(const CameraView& view, const Light& sun, float distance) {
    const std::array<Vector3, 8> corners = SliceCorners(view, distance);
    Vector3 centre;
    for (const Vector3& corner : corners) {
        centre += corner / 8.0f;
    }
    // A sphere around the corners, unlike a box, keeps its size when the camera turns, up to
    // rounding.
    float radius = 0.0f;
    for (const Vector3& corner : corners) {
        radius = std::max(radius, Vector3::Distance(centre, corner));
    }
    // A radius of whole metres and a centre on whole texels: the map's
    // texels stay where they are on the ground while the view moves.
    radius = std::ceil(radius);
    // The square is 2 * radius wide: a radius of 48 makes 96 / 768 = 0.125 metres a texel.
    const float texel = 2.0f * radius / static_cast<float>(kMapSize);
    // Rotation only: the light's space keeps a fixed origin, without which rounding the centre to
    // texels would not hold the map still.
    const Matrix4x4 lightView =
        Matrix4x4::TRS(Vector3::zero, sun.transform().rotation(), Vector3::one).Inverse();
    Vector3 centreInLight = lightView.MultiplyPoint3x4(centre);
    // With texels of 0.125, an x of 10.3 is 82.4 texels and becomes 82 * 0.125 = 10.25.
    centreInLight.x = std::floor(centreInLight.x / texel) * texel;
    centreInLight.y = std::floor(centreInLight.y / texel) * texel;
    // The light looks along +z, so the casters' reach is taken off the near side: a centre z of 0
    // and a radius of 48 span -108 to 48.
    m_lightMatrix = Orthographic(centreInLight, radius, centreInLight.z - radius - kCasterReach,
                                 centreInLight.z + radius) *
                    lightView;
    m_view.worldToMap = ToMapCoordinates() * m_lightMatrix;
    m_view.strength = std::clamp(sun.shadowStrength, 0.0f, 1.0f);
    m_view.distance = distance;
    m_view.normalOffset = kNormalOffsetTexels * texel;
    m_view.on = true;
}

void ShadowPass::DrawCasters(uint32_t cullingMask, RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, kMapSize, kMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Thin casters (blades, leaves) are seen edge-on by the sun: both faces count.
    glDisable(GL_CULL_FACE);
    // Stored depths are pushed away from the sun, more so on surfaces steep to its rays, so that
    // rounding in the map does not shade the caster itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_program.Use();
    glUniformMatrix4fv(m_lightViewProjection, 1, GL_FALSE, m_lightMatrix.m);
    // Culling against the light's box rather than the camera's view keeps casters that are off
    // screen but throw shadows into it.
    ForEachVisibleMesh(Frustum::Of(m_lightMatrix), cullingMask,
                       [&](const MeshRenderer& renderer, const Mesh& mesh, const Matrix4x4& model) {
                           if (CastsShadows(renderer)) {
                               DrawCaster(mesh, model, frame);
                           }
                       });
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
}

void ShadowPass::DrawCaster(const Mesh& mesh, const Matrix4x4& model, RenderFrame& frame) const {
    const GpuMeshCache::Entry& gpu = frame.meshes.Prepare(mesh, frame.number);
    if (gpu.indexCount == 0) {
        return;
    }
    glUniformMatrix4fv(m_model, 1, GL_FALSE, model.m);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++frame.drawCalls;
    frame.triangles += gpu.indexCount / 3;
}

}  // namespace engine
