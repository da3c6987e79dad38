#pragma once

#include <vector>

#include "engine/render/ShaderProgram.h"

namespace engine {

class DrawList2D;
struct Quad2D;
struct RenderFrame;

// Draws a 2D list over the scene in list order: one buffer upload per list,
// one draw per run of quads that share a texture and a clip rectangle.
// Rounded corners are cut in the fragment shader.
class OverlayPass {
public:
    OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;
    ~OverlayPass();

    void Draw(const DrawList2D& list, RenderFrame& frame);

private:
    void AddQuad(const Quad2D& quad);
    void DrawRun(const Quad2D& first, int firstQuad, int quadCount, RenderFrame& frame);

    ShaderProgram m_program;
    int m_screenSize = -1;
    int m_texture = -1;
    unsigned int m_vertexArray = 0;
    unsigned int m_vertexBuffer = 0;
    std::vector<float> m_vertices;
};

}  // namespace engine
