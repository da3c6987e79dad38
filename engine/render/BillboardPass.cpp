/*
 * Draws text and particles as camera-facing quads that are rebuilt on the CPU for each Draw. The
 * texts on the camera's layers are gathered into m_vertices and flushed with square edges, then
 * the particles are gathered and flushed with a round cutout. AddText and AddParticles both end in
 * AddQuad, which writes the vertex layout that the constructor describes to GL. Flush empties the
 * shared list after drawing, so the two kinds do not mix in one draw.
 */
#include "engine/render/BillboardPass.h"

#include <epoxy/gl.h>
#include <stb_easy_font.h>

#include "engine/core/GameObject.h"
#include "engine/render/ActiveList.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// With u_round set, alpha fades by distance from the quad's centre: full up to 0.875, half at
// 0.9375 and zero from 1 on, which cuts the quad's corners away.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 v_corner;
in vec4 v_color;
uniform int u_round;
layout(location = 0) out vec4 o_color;
void main() {
    float alpha = v_color.a;
    if (u_round != 0) {
        alpha *= clamp((1.0 - length(v_corner)) * 8.0, 0.0, 1.0);
    }
    if (alpha <= 0.0) {
        discard;
    }
    o_color = vec4(v_color.rgb, alpha);
}
)";

// Position 3, corner 2 (-1..1 across the quad), colour 4.
constexpr int kFloatsPerVertex = 9;
// The segment font's line height in its own units.
constexpr float kFontLineHeight = 12.0f;
// stb_easy_font writes four 16-byte vertices (64 bytes) per stroke; a glyph
// has at most 12 strokes ("8" has 7).
constexpr size_t kGlyphBytesPerCharacter = 64 * 12;

// Must match the 16 bytes per vertex that stb_easy_font writes, since AddText reads its output
// through this type.
struct FontVertex {
    float x, y, z;
    unsigned char color[4];
};

// Layer 5 tests bit 32 of the mask. The layer must be in 0..31 for the shift to be defined.
bool OnLayer(const Component& component, uint32_t cullingMask) {
    return (cullingMask & (1u << component.gameObject().layer())) != 0;
}

}  // namespace

BillboardPass::BillboardPass() : m_program(kVertexShader, kFragmentShader) {
    m_viewProjection = m_program.Uniform("u_viewProjection");
    m_round = m_program.Uniform("u_round");
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // One vertex takes 36 bytes: position at 0, corner at 12, colour at 20. The vertex array
    // records these offsets together with the buffer bound now, so a change to AddQuad's order
    // must be repeated here and in the shader's locations.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

BillboardPass::~BillboardPass() {
    // Without a context the GL names are already gone and GL must not be called.
    if (!GlContextExists()) {
        return;
    }
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(1, &m_vertexBuffer);
}

void BillboardPass::Draw(const CameraView& view, uint32_t cullingMask, RenderFrame& frame) {
    m_program.Use();
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glEnable(GL_BLEND);
    // Blended quads still test against the meshes' depth but do not write their own, so they
    // cannot hide one another. Depth writes are turned on again below, as a later depth clear or
    // mesh draw depends on them.
    glDepthMask(GL_FALSE);
    for (const TextMesh* text : ActiveList<TextMesh>::items()) {
        if (OnLayer(*text, cullingMask)) {
            AddText(view, *text);
        }
    }
    Flush(false, frame);
    for (const ParticleSystem* system : ActiveList<ParticleSystem>::items()) {
        if (OnLayer(*system, cullingMask)) {
            AddParticles(view, *system);
        }
    }
    Flush(true, frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Two triangles spanning center ± right ± up.
void BillboardPass::AddQuad(const Vector3& center, const Vector3& right, const Vector3& up,
                            const Color& color) {
    // The corner values place the vertex and also go to the shader, where they measure the
    // distance from the centre.
    static constexpr float kCorners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& corner : kCorners) {
        const Vector3 p = center + right * corner[0] + up * corner[1];
        m_vertices.insert(m_vertices.end(),
                          {p.x, p.y, p.z, corner[0], corner[1], color.r, color.g, color.b, color.a});
    }
}

void BillboardPass::AddText(const CameraView& view, const TextMesh& text) {
    if (text.text.empty()) {
        return;
    }
    // Sized for the worst case before printing, with room for one more quad; the buffer is kept
    // between texts to save allocations.
    m_glyphs.resize(text.text.size() * kGlyphBytesPerCharacter + sizeof(FontVertex) * 4);
    m_text.assign(text.text);  // the font takes a mutable string
    const int quads = stb_easy_font_print(0.0f, 0.0f, m_text.data(), nullptr, m_glyphs.data(),
                                          static_cast<int>(m_glyphs.size()));
    const Transform& transform = text.transform();
    // With a characterSize of 1.2 and an object scale of 1, a font unit is 0.1 world units, so a
    // 12-unit line is 1.2 high. Only the x scale counts, so text is never stretched.
    const float scale = text.characterSize / kFontLineHeight * transform.lossyScale().x;
    const float width = static_cast<float>(stb_easy_font_width(m_text.data()));
    const float height = static_cast<float>(stb_easy_font_height(m_text.data()));
    const Vector3 origin = transform.position();
    // Font units run right and down from the text's top left; the text's centre sits on the object.
    const auto toWorld = [&](float x, float y) {
        return origin + view.right * ((x - width * 0.5f) * scale) + view.up * ((height * 0.5f - y) * scale);
    };
    const auto* vertices = reinterpret_cast<const FontVertex*>(m_glyphs.data());
    for (int q = 0; q < quads; ++q) {
        // The font writes each quad's corners in turn around it, starting at the top left, so
        // vertices 0 and 2 are opposite corners and enough to rebuild the rectangle.
        const FontVertex& topLeft = vertices[q * 4];
        const FontVertex& bottomRight = vertices[q * 4 + 2];
        const Vector3 a = toWorld(topLeft.x, topLeft.y);
        const Vector3 b = toWorld(bottomRight.x, bottomRight.y);
        const Vector3 center = (a + b) * 0.5f;
        const Vector3 halfRight = view.right * ((bottomRight.x - topLeft.x) * scale * 0.5f);
        const Vector3 halfUp = view.up * ((bottomRight.y - topLeft.y) * scale * 0.5f);
        AddQuad(center, halfRight, halfUp, text.color);
    }
}

void BillboardPass::AddParticles(const CameraView& view, const ParticleSystem& system) {
    for (const ParticleSystem::Particle& particle : system.particles()) {
        // AddQuad reaches out from the centre both ways, so it takes half the size.
        const float half = particle.CurrentSize(system.endSizeScale) * 0.5f;
        AddQuad(particle.position, view.right * half, view.up * half, particle.CurrentColor(system.fadeOut));
    }
}

void BillboardPass::Flush(bool round, RenderFrame& frame) {
    // With nothing gathered, no draw is issued or counted.
    if (m_vertices.empty()) {
        return;
    }
    glUniform1i(m_round, round ? 1 : 0);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Allocates new storage for each upload, so the driver need not wait for an earlier draw that
    // still reads the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)),
                 m_vertices.data(), GL_STREAM_DRAW);
    const size_t vertices = m_vertices.size() / kFloatsPerVertex;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
    ++frame.drawCalls;
    frame.triangles += static_cast<long long>(vertices / 3);
    // Must happen before the next kind is gathered; clearing keeps the vector's capacity for later
    // frames.
    m_vertices.clear();
}

}  // namespace engine
