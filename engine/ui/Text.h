#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A text label in its RectTransform's box, drawn with glyphs from a font
// atlas. UTF-8. The layout is kept until the text, the size, the box, the
// alignment, the wrapping or the font change, so a steady label costs only
// its quads each frame.
class Text final : public Graphic {
public:
    Text();

    float fontSize = 32.0f;  // canvas units (the height of an em)
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Off: lines run past the box's right edge instead of wrapping.
    bool wrap = true;
    // Digits in cells of equal width, so a running timer does not jitter.
    bool tabularDigits = false;
    // The text drawn once more beneath itself, moved and in this colour, so
    // white text reads over bright water and snow. Alpha 0: none.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 shadowOffset{0.0f, -3.0f};  // canvas units, y up

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);

    Font& font() const { return *m_font; }
    void SetFont(Font& font) { m_font = &font; }

    // The layout for the element's present box, brought up to date.
    const TextLayout& layout();
    // End of the text on screen (bottom of the last line box), in pixels.
    Vector2 caretScreenPosition();

    void Draw(DrawList2D& list, const ScreenRect& clip) override;

private:
    struct LayoutKey {
        int pixelSize = 0;
        float boxWidth = 0.0f;
        float boxHeight = 0.0f;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = true;
        bool tabularDigits = false;
        const Font* font = nullptr;
        uint64_t fontGeneration = 0;

        bool operator==(const LayoutKey&) const = default;
    };

    const TextLayout& LayoutFor(const RectTransform::Frame& frame);
    LayoutKey KeyFor(const RectTransform::Frame& frame) const;
    void AddGlyphs(DrawList2D& list, Quad2D quad, const Vector2& origin, const ScreenRect& clip);

    std::string m_text;
    Font* m_font;
    TextLayout m_layout;
    LayoutKey m_layoutKey;
    bool m_layoutValid = false;
};

}  // namespace engine
