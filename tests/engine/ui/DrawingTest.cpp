/*
 * Builds small canvases and inspects the list of quads that would be drawn, in drawing order.
 * Covered are group fading, an animated fade, the shadows of boxes and texts, and digits of equal
 * width. Because the list runs from back to front, a shadow is expected before the shape it
 * belongs to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class DrawingTest : public testsupport::UIFixture {};

TEST_F(DrawingTest, GroupsFadeEverythingBelowThemAndMultiply) {
    Image& panel = Box("Panel", *canvasObject, 100, 100, 400, 300);
    Image& button = Box("Button", panel.gameObject(), 20, 20, 100, 50);
    Image& beside = Box("Beside", *canvasObject, 600, 100, 100, 100);
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    button.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    button.color = {1, 1, 1, 0.8f};

    const std::vector<Quad2D>& quads = Overlay();
    ASSERT_EQ(quads.size(), 3u);
    // The quads follow the hierarchy: panel, the button inside it, then the box beside them. The
    // button's own 0.8 is multiplied by both groups, 0.8 * 0.5 * 0.5 = 0.2, while the box outside
    // the groups keeps 1.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(quads[2].color.a, 1.0f);
    EXPECT_FLOAT_EQ(beside.groupAlpha(), 1.0f);

    panel.gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(Overlay().size(), 1u) << "a group faded out draws nothing";
}

TEST_F(DrawingTest, AClipFadesAGroupThroughItsAlphaCurve) {
    Image& panel = Box("Panel", *canvasObject, 100, 100, 400, 300);
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>("Fade");
    // Alpha falls from 1 to 0 over one second.
    clip->SetCurve("", AnimatedProperty::Alpha, AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.0f}}));
    auto& animation = panel.gameObject().AddComponent<Animation>();
    animation.AddClip(clip, "Fade");
    animation.Play("Fade");

    Frames(30);
    // Thirty frames are half of the curve's second, and the tolerance of 0.02 is slightly more
    // than one frame's change. After 70 frames the curve has ended and its last value must hold.
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(Overlay()[0].color.a, 0.5f, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

// The canvas scales by 2 here, so the shadow's units come out doubled.
TEST_F(DrawingTest, AShadowIsTheSameShapeDrawnFirstMovedSoftAndFaded) {
    Screen::SetSize(2560, 1440);
    Image& panel = Box("Panel", *canvasObject, 100, 100, 400, 300);
    panel.cornerRadius = 24;
    panel.softness = 2;
    panel.shadowColor = {0, 0, 0, 0.4f};
    panel.shadowOffset = {0, -10};
    panel.shadowSoftness = 40;
    panel.shadowSpread = 4;
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;

    const std::vector<Quad2D>& quads = Overlay();
    ASSERT_EQ(quads.size(), 2u);
    const Quad2D& shadow = quads[0];
    const Quad2D& face = quads[1];
    EXPECT_EQ(face.rect.x, 200.0f);
    EXPECT_EQ(face.softness, 4.0f);
    EXPECT_EQ(shadow.texture, nullptr);
    // The group halves the shadow's alpha of 0.4. The spread of 4 becomes 8 pixels on each side,
    // hence 8 further left, 16 wider and a corner radius larger by 8; the offset of -10 becomes
    // -20, and the softness of 40 becomes 80, with nothing added from the face's own softness.
    EXPECT_FLOAT_EQ(shadow.color.a, 0.2f);
    EXPECT_FLOAT_EQ(shadow.rect.x, face.rect.x - 8.0f);
    EXPECT_FLOAT_EQ(shadow.rect.y, face.rect.y - 20.0f - 8.0f);
    EXPECT_FLOAT_EQ(shadow.rect.width, face.rect.width + 16.0f);
    EXPECT_FLOAT_EQ(shadow.softness, 80.0f);
    EXPECT_FLOAT_EQ(shadow.cornerRadius, face.cornerRadius + 8.0f);
}

// Comfortaa's digits are proportional, as a rounded display face's are.
TEST_F(DrawingTest, TabularDigitsTakeEqualCellsSoANumberKeepsItsWidth) {
    GameObject& object = Element("Timer", *canvasObject, 0, 0, 600, 80).gameObject();
    auto& text = object.AddComponent<Text>();
    text.SetFont(Font::FromFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"));
    text.fontSize = 48;
    text.wrap = false;
    // Returns the width by value, so two calls can stand in one comparison although both change
    // the same text.
    const auto widthOf = [&](const char* value) {
        text.SetText(value);
        return text.layout().width();
    };
    text.tabularDigits = false;
    // Checks the premise first: in a font whose digits were already equally wide, the comparisons
    // below would pass without the setting doing anything.
    ASSERT_NE(widthOf("1:11.11"), widthOf("0:00.00")) << "proportional digits differ in this font";
    text.tabularDigits = true;
    EXPECT_FLOAT_EQ(widthOf("1:11.11"), widthOf("0:00.00"));
    EXPECT_FLOAT_EQ(widthOf("1:11.11"), widthOf("8:48.38"));
}

TEST_F(DrawingTest, ATextShadowDrawsTheGlyphsOnceMoreBeneathAndMoved) {
    GameObject& object = Element("Title", *canvasObject, 100, 100, 600, 80).gameObject();
    auto& text = object.AddComponent<Text>();
    text.SetText("Go");
    const size_t glyphs = Overlay().size();
    ASSERT_EQ(glyphs, 2u);
    text.shadowColor = {0, 0, 0, 0.5f};
    text.shadowOffset = {2, -3};

    const std::vector<Quad2D>& quads = Overlay();
    ASSERT_EQ(quads.size(), 2 * glyphs);
    // Quads 0 and 1 are the shadows of "G" and "o", 2 and 3 the letters themselves, so 0 is
    // compared with 2, the same letter.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].rect.x, quads[2].rect.x + 2.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.y, quads[2].rect.y - 3.0f);
    EXPECT_EQ(quads[2].color, text.color);
}

}  // namespace
