#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Lines and glyph positions of a text in a box: breaks at newlines, wraps at
// spaces (or inside a word too long for a line), aligns each line and the
// block. Positions are pixels from the box's bottom-left corner. The vectors
// are reused from one layout to the next.
class TextLayout {
public:
    struct PlacedGlyph {
        float x = 0.0f;  // bitmap's bottom-left corner
        float y = 0.0f;
        int atlasX = 0;
        int atlasY = 0;
        int width = 0;
        int height = 0;
    };

    struct Settings {
        int pixelSize = 0;
        float boxWidth = 0.0f;
        float boxHeight = 0.0f;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = true;
        // Every digit in a cell as wide as the widest, centred, unkerned.
        bool tabularDigits = false;
    };

    void Build(Font& font, std::string_view utf8, const Settings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return m_glyphs; }
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // The widest line and the block's height, in pixels.
    float width() const { return m_width; }
    float height() const { return m_height; }
    // Where typing would continue: the end of the last line, at the bottom of
    // its line box, and the line box's height.
    Vector2 caret() const { return m_caret; }
    float caretHeight() const { return m_caretHeight; }

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
    };

    void ReadGlyphs(Font& font, std::string_view utf8, const Settings& settings);
    void BreakLines(const Settings& settings);
    float KerningBefore(size_t index, size_t lineBegin) const;
    float Advance(size_t index, size_t lineBegin) const;
    float MeasureRange(size_t begin, size_t end) const;
    void PlaceLines(const Font& font, const Settings& settings);

    std::vector<char32_t> m_codepoints;
    std::vector<Font::Glyph> m_sourceGlyphs;  // one per code point
    std::vector<float> m_kerningBefore;       // with the previous code point
    std::vector<Line> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
    float m_width = 0.0f;
    float m_height = 0.0f;
    Vector2 m_caret;
    float m_caretHeight = 0.0f;
};

}  // namespace engine
