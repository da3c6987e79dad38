/*
 * Turns a string into glyph quads through a cached layout. Drawing, the layout getter and the
 * caret position all go through LayoutFor, which compares a key of the present inputs with the key
 * of the last build and lays out again only when they differ. That is why the public fields can be
 * changed without telling the label.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : m_font(&Font::Default()) {}

void Text::SetText(std::string_view text) {
    // The string is not part of the layout key, so a change has to clear the flag here.
    if (text != m_text) {
        m_text = text;
        m_layoutValid = false;
    }
}

const TextLayout& Text::layout() {
    return LayoutFor(rectTransform().screenFrame());
}

Vector2 Text::caretScreenPosition() {
    const RectTransform::Frame frame = rectTransform().screenFrame();
    return Vector2{frame.rect.x, frame.rect.y} + LayoutFor(frame).caret();
}

void Text::Draw(DrawList2D& list, const ScreenRect& clip) {
    const Color color = drawColor();
    // Leaves before the shadow is considered, so a label faded to nothing drops its shadow too.
    if (color.a <= 0.0f || m_text.empty()) {
        return;
    }
    const RectTransform::Frame frame = rectTransform().screenFrame();
    const Vector2 origin{std::round(frame.rect.x), std::round(frame.rect.y)};
    // Called for its effect: AddGlyphs reads m_layout directly, so it must be current before any
    // quad is added.
    LayoutFor(frame);
    Quad2D quad;
    quad.texture = &m_font->atlas();
    quad.alphaTexture = true;
    quad.clip = clip;
    const float shadowAlpha = shadowColor.a * tint().a * groupAlpha();
    if (shadowAlpha > 0.0f) {
        quad.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowAlpha};
        // Scaled to pixels, then rounded, so the shadow stays on the same pixel grid as the text:
        // -3 at scale 0.5 is -1.5 and becomes -2.
        const Vector2 shift{std::round(shadowOffset.x * frame.scale.x),
                            std::round(shadowOffset.y * frame.scale.y)};
        // Added before the text so that the text covers it.
        AddGlyphs(list, quad, origin + shift, clip);
    }
    quad.color = color;
    AddGlyphs(list, quad, origin, clip);
}

void Text::AddGlyphs(DrawList2D& list, Quad2D quad, const Vector2& origin, const ScreenRect& clip) {
    const Texture& atlas = m_font->atlas();
    const float atlasWidth = static_cast<float>(atlas.width);
    const float atlasHeight = static_cast<float>(atlas.height);
    for (const TextLayout::PlacedGlyph& glyph : m_layout.glyphs()) {
        quad.rect = {origin.x + glyph.x, origin.y + glyph.y, static_cast<float>(glyph.width),
                     static_cast<float>(glyph.height)};
        if (!IsVisible(quad.rect, clip)) {
            continue;
        }
        // Texture coordinates are fractions of the atlas: atlasX 128 in an atlas 512 wide gives
        // 0.25.
        quad.uv = {glyph.atlasX / atlasWidth, glyph.atlasY / atlasHeight, glyph.width / atlasWidth,
                   glyph.height / atlasHeight};
        list.Add(quad);
    }
}

const TextLayout& Text::LayoutFor(const RectTransform::Frame& frame) {
    const LayoutKey key = KeyFor(frame);
    if (m_layoutValid && key == m_layoutKey) {
        return m_layout;
    }
    const TextLayout::Settings settings{key.pixelSize, frame.rect.width, frame.rect.height, alignment,
                                        wrap,          tabularDigits};
    m_layout.Build(*m_font, m_text, settings);
    // Laying out may have filled the atlas and started it over, leaving the
    // first glyphs placed from the old one.
    if (m_font->generation() != key.fontGeneration) {
        m_layout.Build(*m_font, m_text, settings);
    }
    // Taken again because building may have raised the font's generation; storing the earlier key
    // would force a new layout on the next call.
    m_layoutKey = KeyFor(frame);
    m_layoutValid = true;
    return m_layout;
}

Text::LayoutKey Text::KeyFor(const RectTransform::Frame& frame) const {
    // Only the vertical scale sets the glyph size: 32 units at 0.75 give 24 pixels. Tiny scales
    // stop at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * frame.scale.y)));
    return {pixelSize,     frame.rect.width, frame.rect.height,   alignment, wrap,
            tabularDigits, m_font,           m_font->generation()};
}

}  // namespace engine
