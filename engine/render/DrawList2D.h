#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle in screen pixels, origin at the bottom left, y up.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // The part of this rectangle inside `other` (empty: zero width or height).
    ScreenRect Intersect(const ScreenRect& other) const {
        const float left = x > other.x ? x : other.x;
        const float bottom = y > other.y ? y : other.y;
        const float right = x + width < other.x + other.width ? x + width : other.x + other.width;
        const float top = y + height < other.y + other.height ? y + height : other.y + other.height;
        return {left, bottom, right > left ? right - left : 0.0f, top > bottom ? top - bottom : 0.0f};
    }
};

// One screen-space quad of the 2D overlay (UI). Drawn in list order.
struct Quad2D {
    ScreenRect rect;
    ScreenRect uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture coordinates, 0..1, origin bottom left
    Color color;                            // multiplies the texture
    const Texture* texture = nullptr;       // nullptr: plain colour
    float cornerRadius = 0.0f;              // pixels; rounded rectangle when > 0
    // Pixels over which the edge fades out, centred on the edge; the drawn
    // area grows by half of it on every side (soft shadows). 0: a crisp edge.
    float softness = 0.0f;
    ScreenRect clip{-1e9f, -1e9f, 2e9f, 2e9f};  // scissor (scroll views)
    bool alphaTexture = false;                  // the texture's alpha only (glyphs), colour from `color`
};

class DrawList2D {
public:
    void Clear() { m_quads.clear(); }
    void Add(const Quad2D& quad) { m_quads.push_back(quad); }
    const std::vector<Quad2D>& quads() const { return m_quads; }

private:
    std::vector<Quad2D> m_quads;
};

// Something that draws over the 3D scene (the UI): asked once per rendered
// frame, after the scene's cameras, to fill a list the renderer then draws.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void BuildOverlay(DrawList2D& list) = 0;
};

}  // namespace engine
