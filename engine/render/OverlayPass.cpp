/*
 * Draws a list of 2D quads over the finished picture, in list order, so that later ones blend over
 * earlier ones. Each Draw turns all quads into vertices in m_vertices, uploads them at once, and
 * then draws each stretch of neighbouring quads with the same texture and clip in one call.
 * Rounded corners and soft edges are worked out per pixel in the fragment shader from values that
 * every vertex carries. The constructor makes GL objects and thus needs a current context.
 */
#include "engine/render/OverlayPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList2D.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// Positions are pixels counted from the lower left corner, y upwards: on an 800 × 600 screen,
// (400, 150) becomes (0, -0.5).
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;   // pixels from the quad's centre
layout(location = 4) in vec4 a_shape;   // half width, half height, corner radius, mode
layout(location = 5) in float a_softness;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out float v_softness;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_softness = a_softness;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For half sizes 50 × 20 and radius 5, the point (50, 0) gives inner (5, -15) and a distance of 5
// + 0 - 5 = 0: it is on the edge and gets half the alpha. The centre gives -20. The radius is
// capped at the shorter half side, which makes a pill shape. A softness of 8 fades from full alpha
// 4 pixels inside to none 4 pixels outside.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
in float v_softness;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    // Mode 1: the texture's alpha only (glyphs), the colour from the quad.
    vec4 color = v_shape.w > 0.5 ? vec4(v_color.rgb, v_color.a * texel.a) : v_color * texel;
    float radius = min(v_shape.z, min(v_shape.x, v_shape.y));
    if (radius > 0.0 || v_softness > 0.0) {
        // Signed distance to the rounded rectangle's edge, negative inside.
        vec2 inner = abs(v_local) - (v_shape.xy - radius);
        float outside = length(max(inner, 0.0)) + min(max(inner.x, inner.y), 0.0) - radius;
        float half_soft = 0.5 * v_softness;
        color.a *= v_softness > 0.0 ? 1.0 - smoothstep(-half_soft, half_soft, outside)
                                    : clamp(0.5 - outside, 0.0, 1.0);
    }
    o_color = color;
}
)";

// Position 2, uv 2, colour 4, local 2, shape 4, softness 1.
constexpr int kFloatsPerVertex = 15;
constexpr int kAttributeCount = 6;
constexpr int kVerticesPerQuad = 6;

// Exact comparison is enough: clips that differ by a rounding error merely cost another draw call.
bool SameClip(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Texture and scissor are GL state and cannot change within a draw call. Colour, shape and
// softness are stored per vertex, so they may differ within a run.
bool SameRun(const Quad2D& a, const Quad2D& b) {
    return a.texture == b.texture && SameClip(a.clip, b.clip);
}

// Rounds outwards, so that partly covered pixels stay: x 10.4 with width 20.2 gives 10 to 31. The
// far edges are clamped to no less than the near ones, because glScissor rejects negative sizes; a
// clip wholly off the screen ends up empty.
void SetScissor(const ScreenRect& clip, const RenderFrame& frame) {
    const float left = std::clamp(std::floor(clip.x), 0.0f, static_cast<float>(frame.width));
    const float bottom = std::clamp(std::floor(clip.y), 0.0f, static_cast<float>(frame.height));
    const float right = std::clamp(std::ceil(clip.x + clip.width), left, static_cast<float>(frame.width));
    const float top = std::clamp(std::ceil(clip.y + clip.height), bottom, static_cast<float>(frame.height));
    glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom), static_cast<GLsizei>(right - left),
              static_cast<GLsizei>(top - bottom));
}

}  // namespace

OverlayPass::OverlayPass() : m_program(kVertexShader, kFragmentShader) {
    m_screenSize = m_program.Uniform("u_screenSize");
    m_texture = m_program.Uniform("u_texture");
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    // Must match the shader's inputs and the order in which AddQuad writes. The offsets come out
    // as 0, 2, 4, 8, 10 and 14 floats, and the sum is kFloatsPerVertex.
    const int sizes[kAttributeCount] = {2, 2, 4, 2, 4, 1};
    size_t offset = 0;
    for (GLuint location = 0; location < kAttributeCount; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[location]);
    }
    glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
    // The GL objects vanish with their context, and without one GL must not be called.
    if (!GlContextExists()) {
        return;
    }
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(1, &m_vertexBuffer);
}

void OverlayPass::Draw(const DrawList2D& list, RenderFrame& frame) {
    const std::vector<Quad2D>& quads = list.quads();
    if (quads.empty()) {
        return;
    }
    m_vertices.clear();
    for (const Quad2D& quad : quads) {
        AddQuad(quad);
    }
    m_program.Use();
    glUniform2f(m_screenSize, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(m_texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vertexArray);
    // A vertex array does not restore this binding, and glBufferData writes to whichever buffer is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    size_t runStart = 0;
    // Runs one step past the last quad to draw the final run. For textures A, A, B it draws two
    // quads at i = 2 and one at i = 3; the size test comes first so that quads[3] is not read.
    for (size_t i = 1; i <= quads.size(); ++i) {
        if (i == quads.size() || !SameRun(quads[runStart], quads[i])) {
            DrawRun(quads[runStart], static_cast<int>(runStart), static_cast<int>(i - runStart), frame);
            runStart = i;
        }
    }
    // A scissor test left on would also restrict later clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// A soft edge fades out past the shape, so the drawn area grows by half the
// softness while the shape keeps its size.
void OverlayPass::AddQuad(const Quad2D& quad) {
    static constexpr float kCorners[kVerticesPerQuad][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    const ScreenRect& r = quad.rect;
    const ScreenRect& uv = quad.uv;
    const Color& c = quad.color;
    const float halfWidth = r.width * 0.5f;
    const float halfHeight = r.height * 0.5f;
    const float grow = std::max(quad.softness, 0.0f) * 0.5f;
    const float mode = quad.alphaTexture ? 1.0f : 0.0f;
    for (const auto& corner : kCorners) {
        const float x = r.x - grow + corner[0] * (r.width + 2.0f * grow);
        const float y = r.y - grow + corner[1] * (r.height + 2.0f * grow);
        // Measured from the original rectangle, so the grown border reaches past the uv range
        // instead of stretching the texture. With width 50 and softness 10, the left edge lies 5
        // pixels out, a tenth of the uv width before uv.x. The lower bound avoids dividing by a
        // width of 0.
        const float u = uv.x + (x - r.x) / std::max(r.width, 1e-6f) * uv.width;
        const float v = uv.y + (y - r.y) / std::max(r.height, 1e-6f) * uv.height;
        m_vertices.insert(m_vertices.end(),
                          {x, y, u, v, c.r, c.g, c.b, c.a, x - r.x - halfWidth, y - r.y - halfHeight,
                           halfWidth, halfHeight, quad.cornerRadius, mode, quad.softness});
    }
}

void OverlayPass::DrawRun(const Quad2D& first, int firstQuad, int quadCount, RenderFrame& frame) {
    SetScissor(first.clip, frame);
    glBindTexture(GL_TEXTURE_2D, frame.textures.Prepare(first.texture, frame.number));
    // Every quad has six vertices in list order, so 3 quads from quad 2 on are 18 vertices
    // starting at 12.
    glDrawArrays(GL_TRIANGLES, firstQuad * kVerticesPerQuad, quadCount * kVerticesPerQuad);
    ++frame.drawCalls;
}

}  // namespace engine
