/*
 * Checks how text is broken into lines and turned into glyph quads. One test reads the layout
 * directly, the others look at the overlay the fixture builds. Sizes depend on the default font,
 * so the checks on glyph positions use tolerances instead of exact numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class TextTest : public testsupport::UIFixture {
protected:
    Text& Label(const char* content, float width, float height = 200) {
        Text& text =
            Element("Label", *canvasObject, 100, 100, width, height).gameObject().AddComponent<Text>();
        text.fontSize = 20;
        text.SetText(content);
        return text;
    }
};

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapToTheBox) {
    // The expected line counts rest on this font's glyph widths, so going on without it would be
    // pointless.
    ASSERT_TRUE(Font::Default().loaded());
    struct Case {
        const char* text;
        float width;
        bool wrap;
        int lines;
    };
    // A trailing newline opens an empty third line, and empty text still counts as one. Ten W's in
    // four lines means three fit into 60 units: 3 + 3 + 3 + 1.
    const Case cases[] = {
        {"Hello world", 1000, true, 1},
        {"Hello world", 80, true, 2},
        {"Hello\nworld\n", 1000, true, 3},
        {"Hello world", 40, false, 1},
        {"WWWWWWWWWW", 60, true, 4},  // a word longer than the box breaks inside
        {"", 100, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& text = Label(c.text, c.width);
        text.wrap = c.wrap;
        const TextLayout& layout = text.layout();
        EXPECT_EQ(layout.lineCount(), c.lines);
        if (c.wrap) {
            EXPECT_LE(layout.width(), c.width);
        } else {
            // Without wrapping the line runs past the box and is not cut to it.
            EXPECT_GT(layout.width(), c.width);
        }
        Object::Destroy(text.gameObject());
        Frames(1);
    }
}

TEST_F(TextTest, EveryVisibleCharacterBecomesAnAlignedGlyphQuadScaledWithTheCanvas) {
    // The é is two bytes in UTF-8 but must give one glyph. A hex escape takes in all hex digits
    // after it, so it matters that the next letter is an r.
    Text& text = Label("Hi th\xC3\xA9re", 400, 100);  // "Hi thére": seven glyphs and a blank
    text.color = {1, 0, 0, 1};
    text.alignment = TextAlignment::UpperRight;
    // A copy, because later calls to Overlay refill the list it returns.
    const std::vector<Quad2D> right = Overlay();
    ASSERT_EQ(right.size(), 7u);
    float rightEdge = 0;
    float top = 0;
    float tallest = 0;
    for (const Quad2D& quad : right) {
        EXPECT_EQ(quad.texture, &Font::Default().atlas());
        EXPECT_TRUE(quad.alphaTexture);
        EXPECT_EQ(quad.color, text.color);
        EXPECT_GE(quad.uv.x, 0.0f);
        EXPECT_LE(quad.uv.x + quad.uv.width, 1.0f);
        rightEdge = std::max(rightEdge, quad.rect.x + quad.rect.width);
        top = std::max(top, quad.rect.y + quad.rect.height);
        tallest = std::max(tallest, quad.rect.height);
    }
    // The box ends at 100 + 400 = 500 and its top is at 200; the slack covers the blank margin
    // around the glyphs.
    EXPECT_NEAR(rightEdge, 500.0f, 3.0f);
    EXPECT_NEAR(top, 200.0f, 6.0f);

    text.alignment = TextAlignment::LowerLeft;
    const float leftEdge = Overlay().front().rect.x;
    EXPECT_NEAR(leftEdge, 100.0f, 3.0f);

    Screen::SetSize(2560, 1440);
    float tallestAtDouble = 0;
    for (const Quad2D& quad : Overlay()) {
        tallestAtDouble = std::max(tallestAtDouble, quad.rect.height);
    }
    // Passes from 1.85 to 2.15, so glyph quads need not double exactly.
    EXPECT_NEAR(tallestAtDouble / tallest, 2.0f, 0.15f);
}

TEST_F(TextTest, EmptyTextOrAMissingFontDrawsNothing) {
    Text& text = Label("", 400);
    EXPECT_TRUE(Overlay().empty());

    // Must exist before the font, whose constructor logs the error.
    LogCapture capture;
    Font missing("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(capture.Contains("Cannot read the font '/nonexistent/font.ttf'", LogLevel::Error));
    text.SetFont(missing);
    text.SetText("Hello");
    EXPECT_TRUE(Overlay().empty());
    // The text still has its one line, though no glyph can be drawn for it.
    EXPECT_EQ(text.layout().lineCount(), 1);
}

}  // namespace
