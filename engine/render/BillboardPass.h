#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class ParticleSystem;
class TextMesh;
struct CameraView;
struct RenderFrame;

// Camera-facing quads after the meshes: the TextMeshes' glyphs, then the
// particles (round), each kind in one draw from one dynamic buffer. Blended,
// depth-tested, without depth writes.
class BillboardPass {
public:
    BillboardPass();
    BillboardPass(const BillboardPass&) = delete;
    BillboardPass& operator=(const BillboardPass&) = delete;
    ~BillboardPass();

    void Draw(const CameraView& view, uint32_t cullingMask, RenderFrame& frame);

private:
    void AddQuad(const Vector3& center, const Vector3& right, const Vector3& up, const Color& color);
    void AddText(const CameraView& view, const TextMesh& text);
    void AddParticles(const CameraView& view, const ParticleSystem& system);
    void Flush(bool round, RenderFrame& frame);

    ShaderProgram m_program;
    int m_viewProjection = -1;
    int m_round = -1;
    unsigned int m_vertexArray = 0;
    unsigned int m_vertexBuffer = 0;
    std::vector<float> m_vertices;
    std::vector<char> m_glyphs;  // the font's quads for one text
    std::string m_text;
};

}  // namespace engine
