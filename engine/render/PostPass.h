#pragma once

#include "engine/render/ShaderProgram.h"

namespace engine {

class Material;
struct RenderFrame;

// A camera's full-screen pass: the camera draws into an image of the
// screen's size, or a share of it, which is then drawn onto the whole screen
// through a material in one draw, scaled up with bilinear filtering: times
// its colour, graded (ColorGrade), with the filmic tone curve when "ACES_ON"
// is enabled (and "ACES_OFF" is not).
class PostPass {
public:
    PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;
    ~PostPass();

    // Directs drawing into the pass's image, `scale` (0..1) of the frame's
    // width and height; with `keepScreen` it starts as a copy of what the
    // screen shows so far (cameras that clear depth only).
    void Begin(const RenderFrame& frame, bool keepScreen, float scale);
    // Draws the image onto the screen through the material.
    void Finish(const Material& material, RenderFrame& frame);

private:
    void Resize(int width, int height);

    ShaderProgram m_program;
    int m_color = -1;
    int m_grade = -1;
    int m_lift = -1;
    int m_aces = -1;
    int m_image = -1;
    unsigned int m_framebuffer = 0;
    unsigned int m_colorTexture = 0;
    unsigned int m_depthBuffer = 0;
    unsigned int m_emptyVertexArray = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
