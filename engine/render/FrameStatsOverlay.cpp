/*
 * Draws the frame-time panel as plain quads: a background, a line of text and a bar graph.
 * BuildOverlay handles the key, places the panel from the screen's height and passes positions to
 * AddText and AddGraph, which read the statistics and the renderer's counters afresh on each call.
 * List order is drawing order, so the background has to be added first.
 */
#include "engine/render/FrameStatsOverlay.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kMargin = 12.0f;
// Two pixels a bar, 240 for the 120 frames.
constexpr float kGraphWidth = 2.0f * FrameStatsOverlay::kGraphFrames;
constexpr float kGraphHeight = 80.0f;
constexpr float kTextHeight = 28.0f;
constexpr double kBudgetMilliseconds = 1000.0 / 60.0;
// The graph's top: two frames' budget, so a missed frame stands out at half height.
constexpr double kGraphMilliseconds = 2.0 * kBudgetMilliseconds;
constexpr float kTextScale = 2.0f;
// stb_easy_font writes four vertices of 16 bytes per stroke; room for a line of text.
constexpr size_t kGlyphFloats = 4 * 4 * 12 * 64;

const Color kPanel{0.0f, 0.0f, 0.0f, 0.6f};
const Color kWithinBudget{0.35f, 0.85f, 0.4f, 1.0f};
const Color kOverBudget{0.95f, 0.3f, 0.25f, 1.0f};
const Color kBudgetLine{1.0f, 1.0f, 1.0f, 0.5f};
const Color kText{1.0f, 1.0f, 1.0f, 1.0f};

// Leaves the texture null and the other fields at their defaults, which gives a crisp, unclipped
// rectangle of one colour.
Quad2D Plain(const ScreenRect& rect, const Color& color) {
    Quad2D quad;
    quad.rect = rect;
    quad.color = color;
    return quad;
}

}  // namespace

void FrameStatsOverlay::BuildOverlay(DrawList2D& list) {
    // Read before the visibility test, or a hidden panel could not be shown again.
    if (Input::GetKeyDown(KeyCode::F3)) {
        m_visible = !m_visible;
    }
    if (!m_visible) {
        return;
    }
    const float top = static_cast<float>(Screen::height()) - kMargin;
    // With y up, the panel hangs from `top`: 80 of graph, 28 of text and two margins make it 132
    // high and 264 wide. The graph sits one margin above the bottom edge, the text one margin
    // below the top.
    const ScreenRect panel{kMargin, top - kGraphHeight - kTextHeight - 2.0f * kMargin,
                           kGraphWidth + 2.0f * kMargin, kGraphHeight + kTextHeight + 2.0f * kMargin};
    list.Add(Plain(panel, kPanel));
    AddText(list, panel.x + kMargin, top - kMargin);
    AddGraph(list, {panel.x + kMargin, panel.y + kMargin, kGraphWidth, kGraphHeight});
}

// One bar per frame, the newest on the right, and the budget's line.
void FrameStatsOverlay::AddGraph(DrawList2D& list, const ScreenRect& area) const {
    const float barWidth = area.width / static_cast<float>(kGraphFrames);
    for (int age = 0; age < kGraphFrames; ++age) {
        const double milliseconds = m_stats.FrameMilliseconds(static_cast<size_t>(age));
        // Frames not kept read as 0 and get a bar without height. 25 ms gives a share of 0.75, so
        // 60 pixels in the over-budget colour; from 33.3 ms on the bar stays at full height.
        const float share = static_cast<float>(std::min(milliseconds / kGraphMilliseconds, 1.0));
        const float x = area.x + area.width - barWidth * static_cast<float>(age + 1);
        list.Add(Plain({x, area.y, barWidth, area.height * share},
                       milliseconds > kBudgetMilliseconds ? kOverBudget : kWithinBudget));
    }
    const float budget = static_cast<float>(kBudgetMilliseconds / kGraphMilliseconds);
    // Added after the bars so that it stays visible across them, at half the graph's height.
    list.Add(Plain({area.x, area.y + area.height * budget, area.width, 1.0f}, kBudgetLine));
}

// The segment font's strokes, turned from its y-down units into screen rectangles.
void FrameStatsOverlay::AddText(DrawList2D& list, float left, float top) {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f ms  %d draws  %lld tris", m_stats.FrameMilliseconds(0),
                  m_renderer.drawCallsLastFrame(), m_renderer.trianglesLastFrame());
    // Allocates on the first visible frame only; later calls find the size already right.
    m_glyphs.resize(kGlyphFloats);
    const int strokes = stb_easy_font_print(0.0f, 0.0f, line, nullptr, m_glyphs.data(),
                                            static_cast<int>(m_glyphs.size() * sizeof(float)));
    for (int stroke = 0; stroke < strokes; ++stroke) {
        // Each vertex is x, y, z and a packed colour, so floats 0 and 1 are the first corner and
        // floats 8 and 9 the third, diagonally opposite.
        const float* corner = &m_glyphs[static_cast<size_t>(stroke) * 16];  // four vertices of four floats
        const float x0 = corner[0];
        const float y0 = corner[1];
        const float x1 = corner[8];
        const float y1 = corner[9];
        list.Add(Plain(
            {left + x0 * kTextScale, top - y1 * kTextScale, (x1 - x0) * kTextScale, (y1 - y0) * kTextScale},
            kText));
    }
}

}  // namespace engine
