#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn. Shared between renderers through shared_ptr, so
// changing a material changes every renderer that uses it.
//
// Shader keywords the renderer knows: "UNLIT" (no light, no ambient: the
// colour as it is), "VERTEX_COLOR" (multiplies by the mesh's colours),
// "FOG_OFF" (ignores the fog: skies), "WAVES" (the vertices ride `waves`); for a camera's full-screen pass
// "ACES_ON" (filmic tone curve) and "ACES_OFF", after `grade`. Others are kept and ignored.
class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string name, Color tint = {}) : color(tint), m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    Color color;
    std::shared_ptr<Texture> texture;  // nullptr: the colour alone
    Vector2 textureOffset{0.0f, 0.0f};
    Vector2 textureScale{1.0f, 1.0f};
    // Lower queues draw first. Above 2500 the material blends by its alpha
    // and is drawn after every opaque one, the farthest object first.
    int renderQueue = kGeometryQueue;

    bool isTransparent() const { return renderQueue > 2500; }
    // Read only by a camera's full-screen pass.
    ColorGrade grade;

    // A swell of 2D noise over world x and z, drawn by the vertex shader with
    // the "WAVES" keyword: the noise's value less a half, times `height`,
    // lifts each vertex and, times `sideways` too, moves it along x and z.
    struct Waves {
        float noiseScale = 0.0f;  // noise cells per metre along z; half that along x
        float speed = 0.0f;       // noise cells per second along z; 0.3 of that along x
        float height = 0.0f;      // metres from trough to crest
        float sideways = 0.0f;
        float time = 0.0f;  // seconds the pattern has moved
    };
    Waves waves;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return m_keywords; }

private:
    std::string m_name;
    std::vector<std::string> m_keywords;
};

}  // namespace engine
