/*
 * Lets a camera draw into an off-screen colour texture with a depth buffer, then puts that texture
 * on the default framebuffer through a grading shader. Begin sizes the image and leaves its
 * framebuffer bound, so the draws made before Finish land there; Finish binds the screen again.
 * The image is kept between uses and reallocated when the size asked for changes.
 */
#include "engine/render/PostPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// One triangle covering the screen, from the vertex index alone.
constexpr const char* kVertexShader = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Grade clamps only at its end, so exposure may push values past 1 before contrast pulls them
// about 0.5: 0.75 at contrast 2 becomes 1.0. Lift raises black by its full amount and leaves white
// alone. The tone curve therefore gets input in 0..1, and white leaves it at 2.54 / 3.16, about
// 0.80.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 v_uv;
uniform sampler2D u_image;
uniform vec4 u_color;
uniform vec3 u_grade;  // exposure, contrast, saturation
uniform vec3 u_lift;
uniform int u_aces;
layout(location = 0) out vec4 o_color;

// A common fit of the ACES filmic curve.
vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 Grade(vec3 rgb) {
    rgb *= u_grade.x;
    rgb = (rgb - 0.5) * u_grade.y + 0.5;
    float luminance = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = mix(vec3(luminance), rgb, u_grade.z);
    return clamp(rgb + u_lift * (1.0 - rgb), 0.0, 1.0);
}

void main() {
    vec3 rgb = Grade(texture(u_image, v_uv).rgb * u_color.rgb);
    if (u_aces != 0) {
        rgb = Aces(rgb);
    }
    o_color = vec4(rgb, 1.0);
}
)";

}  // namespace

// Makes only the GL names, so a context must be current. Storage waits for the first Begin, whose
// size of at least 1 by 1 differs from the initial 0 by 0. The empty vertex array is there because
// a core profile refuses to draw with none bound.
PostPass::PostPass() : m_program(kVertexShader, kFragmentShader) {
    m_color = m_program.Uniform("u_color");
    m_grade = m_program.Uniform("u_grade");
    m_lift = m_program.Uniform("u_lift");
    m_aces = m_program.Uniform("u_aces");
    m_image = m_program.Uniform("u_image");
    glGenFramebuffers(1, &m_framebuffer);
    glGenTextures(1, &m_colorTexture);
    glGenRenderbuffers(1, &m_depthBuffer);
    glGenVertexArrays(1, &m_emptyVertexArray);
}

PostPass::~PostPass() {
    if (!GlContextExists()) {
        return;
    }
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_colorTexture);
    glDeleteRenderbuffers(1, &m_depthBuffer);
    glDeleteVertexArrays(1, &m_emptyVertexArray);
}

void PostPass::Resize(int width, int height) {
    m_width = width;
    m_height = height;
    glBindTexture(GL_TEXTURE_2D, m_colorTexture);
    // The null pointer allocates texels with undefined contents; Begin's copy or the camera's
    // clear has to fill them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // At full size every screen pixel samples one texel's centre, so the
    // filter changes nothing; at a reduced scale it is the scale-up.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default wrap mode repeats, which would blend the opposite edge into the border when the
    // image is scaled up.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
}

void PostPass::Begin(const RenderFrame& frame, bool keepScreen, float scale) {
    // Rounds to the nearest pixel: 1366 at scale 0.75 is 1024.5 and gives 1025. The floor of 1
    // keeps a frame of zero size from asking for an image without texels, which could not be drawn
    // into.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.height) * scale)));
    if (width != m_width || height != m_height) {
        Resize(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    if (keepScreen) {
        // Only the read side moves to the screen; the draw side stays on the image, so the blit
        // copies and scales in one step. The read binding is put back afterwards.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    }
}

void PostPass::Finish(const Material& material, RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    // The triangle has to cover every pixel whatever depth the screen holds. The test goes back on
    // at the end for the cameras that follow.
    glDisable(GL_DEPTH_TEST);
    m_program.Use();
    const Color& tint = material.color;
    glUniform4f(m_color, tint.r, tint.g, tint.b, tint.a);
    const ColorGrade& grade = material.grade;
    glUniform3f(m_grade, grade.exposure, grade.contrast, grade.saturation);
    glUniform3f(m_lift, grade.lift.r, grade.lift.g, grade.lift.b);
    const bool aces = material.IsKeywordEnabled("ACES_ON") && !material.IsKeywordEnabled("ACES_OFF");
    glUniform1i(m_aces, aces ? 1 : 0);
    glUniform1i(m_image, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_colorTexture);
    glBindVertexArray(m_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++frame.drawCalls;
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
