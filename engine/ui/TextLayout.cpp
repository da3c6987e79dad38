/*
 * Lays out text in three passes that must run in order: code points become glyph copies with
 * kerning, the glyphs are cut into lines, and the lines are placed in the box. The passes share
 * vectors indexed by code point, and a line is just a range of those indices with its width. Y
 * grows upwards, so later lines have lower baselines.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Index 0 can be a real space, so "no space yet" needs a value outside the text.
constexpr size_t kNoBreak = static_cast<size_t>(-1);

bool IsDigit(char32_t codepoint) {
    return codepoint >= U'0' && codepoint <= U'9';
}

// The glyph centred in a cell of `cellWidth`.
Font::Glyph InCell(Font::Glyph glyph, float cellWidth) {
    // Half the spare width goes to the left: a digit with advance 6 in a cell of 10 moves right by
    // 2.
    glyph.offsetX += (cellWidth - glyph.advance) * 0.5f;
    glyph.advance = cellWidth;
    return glyph;
}

// 0 left or bottom, 0.5 centre or middle, 1 right or top.
float HorizontalFactor(TextAlignment alignment) {
    // Both factors rely on the enum listing three columns per row, top row first. MiddleRight is
    // 5: 5 % 3 = 2 gives 1 across, and 5 / 3 = 1 gives 0.5 up.
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
float VerticalFactor(TextAlignment alignment) {
    return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}  // namespace

void TextLayout::Build(Font& font, std::string_view utf8, const Settings& settings) {
    ReadGlyphs(font, utf8, settings);
    m_lines.clear();
    m_glyphs.clear();
    BreakLines(settings);
    PlaceLines(font, settings);
}

// Glyphs are copied, not pointed to: rasterising a later one may start the
// atlas over.
void TextLayout::ReadGlyphs(Font& font, std::string_view utf8, const Settings& settings) {
    m_codepoints.clear();
    m_sourceGlyphs.clear();
    m_kerningBefore.clear();
    const int pixelSize = settings.pixelSize;
    const float cellWidth = settings.tabularDigits ? font.DigitCellWidth(pixelSize) : 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t codepoint = utf8::Next(utf8, i);
        const Font::Glyph* glyph = font.GetGlyph(codepoint, pixelSize);
        const bool inCell = settings.tabularDigits && IsDigit(codepoint);
        // A code point without a glyph still gets a default entry, so the three vectors keep the
        // same length and indices.
        const Font::Glyph source = glyph == nullptr ? Font::Glyph{}
                                   : inCell         ? InCell(*glyph, cellWidth)
                                                    : *glyph;
        // Kerning is dropped on both sides of a digit cell; otherwise a changing digit would shift
        // its neighbours.
        const bool besideCell =
            inCell || (settings.tabularDigits && !m_codepoints.empty() && IsDigit(m_codepoints.back()));
        const bool kerns = glyph != nullptr && !m_sourceGlyphs.empty() && !besideCell;
        m_kerningBefore.push_back(kerns ? font.Kerning(m_sourceGlyphs.back(), source, pixelSize) : 0.0f);
        m_codepoints.push_back(codepoint);
        m_sourceGlyphs.push_back(source);
    }
}

// Greedy: a line takes characters until the next would pass the box's width;
// it then ends at its last space (the space is dropped) or, with no space,
// right before that character. Spaces never start a wrap themselves.
void TextLayout::BreakLines(const Settings& settings) {
    const float maxWidth = settings.wrap ? settings.boxWidth : INFINITY;
    size_t begin = 0;
    size_t lastSpace = kNoBreak;
    float widthAtSpace = 0.0f;
    float x = 0.0f;
    for (size_t i = 0; i < m_codepoints.size(); ++i) {
        const char32_t c = m_codepoints[i];
        if (c == U'\n') {
            m_lines.push_back({begin, i, x});
            begin = i + 1;
            x = 0.0f;
            lastSpace = kNoBreak;
            continue;
        }
        // Requiring i > begin puts at least one character on every line, so a box narrower than a
        // glyph cannot loop on empty lines. A space may hang past the edge. With advances of 10
        // and a width of 50, "abc defg" overflows at "e": the line ends at the space with width
        // 30, and the next begins at "d".
        if (x + Advance(i, begin) > maxWidth && i > begin && c != U' ') {
            if (lastSpace != kNoBreak) {
                m_lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
            } else {
                m_lines.push_back({begin, i, x});
                begin = i;
            }
            // The characters carried over are measured anew, because the first of them no longer
            // has kerning before it. After a break inside a word the range is empty and gives 0.
            x = MeasureRange(begin, i);
            lastSpace = kNoBreak;
        }
        if (c == U' ') {
            lastSpace = i;
            widthAtSpace = x;
        }
        x += Advance(i, begin);
    }
    // Runs even for empty text or after a final newline, so there is at least one line and the
    // caret has a place.
    m_lines.push_back({begin, m_codepoints.size(), x});
}

float TextLayout::KerningBefore(size_t index, size_t lineBegin) const {
    // The first glyph of a line has no neighbour on its left, so its stored kerning is ignored.
    return index > lineBegin ? m_kerningBefore[index] : 0.0f;
}

float TextLayout::Advance(size_t index, size_t lineBegin) const {
    return m_sourceGlyphs[index].advance + KerningBefore(index, lineBegin);
}

float TextLayout::MeasureRange(size_t begin, size_t end) const {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += Advance(i, begin);
    }
    return width;
}

void TextLayout::PlaceLines(const Font& font, const Settings& settings) {
    const Font::LineMetrics metrics = font.Metrics(settings.pixelSize);
    m_height = metrics.lineHeight * static_cast<float>(m_lines.size());
    m_width = 0.0f;
    // The spare height is shared out by the vertical factor. For a box of 100 and a block of 40,
    // the top lies at 100 for upper, 70 for middle and 40 for lower alignment.
    const float blockTop =
        settings.boxHeight - (settings.boxHeight - m_height) * (1.0f - VerticalFactor(settings.alignment));
    const float alignX = HorizontalFactor(settings.alignment);
    for (size_t lineIndex = 0; lineIndex < m_lines.size(); ++lineIndex) {
        const Line& line = m_lines[lineIndex];
        m_width = std::max(m_width, line.width);
        // Computed from the block's top for each line, so rounding errors do not add up down the
        // text.
        const float baseline = std::round(blockTop - metrics.ascent - metrics.lineHeight * lineIndex);
        // Negative when a line is wider than the box and not left-aligned: 140 in a box of 100,
        // centred, starts at -20.
        float pen = std::round((settings.boxWidth - line.width) * alignX);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph& glyph = m_sourceGlyphs[i];
            pen += KerningBefore(i, line.begin);
            // Glyphs without a bitmap add no quad but still move the pen.
            if (glyph.width > 0) {
                m_glyphs.push_back({std::round(pen + glyph.offsetX),
                                    baseline + glyph.offsetTop - glyph.height, glyph.atlasX, glyph.atlasY,
                                    glyph.width, glyph.height});
            }
            pen += glyph.advance;
        }
        // Each line overwrites this, so the last line's end remains.
        m_caret = {pen, baseline + metrics.descent};
    }
    m_caretHeight = metrics.ascent - metrics.descent;
}

}  // namespace engine
