#pragma once

#include <vector>

#include "engine/render/DrawList2D.h"

namespace engine {

class FrameStats;
class Renderer;

// The developer's frame overlay, in the top left corner over everything:
// the last frames' times as a graph against the 60 a second budget, the
// last frame's time, draw calls and triangles. Hidden until the F3 key
// shows it; F3 hides it again. Add it to the renderer after the UI, so it
// draws on top.
class FrameStatsOverlay final : public OverlaySource {
public:
    static constexpr int kGraphFrames = 120;

    // Both must outlive the overlay.
    FrameStatsOverlay(const FrameStats& stats, const Renderer& renderer)
        : m_stats(stats), m_renderer(renderer) {}

    void BuildOverlay(DrawList2D& list) override;
    bool visible() const { return m_visible; }

private:
    void AddGraph(DrawList2D& list, const ScreenRect& area) const;
    void AddText(DrawList2D& list, float left, float top);

    const FrameStats& m_stats;
    const Renderer& m_renderer;
    bool m_visible = false;
    std::vector<float> m_glyphs;  // the segment font's strokes, reused
};

}  // namespace engine
