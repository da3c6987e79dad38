/*
 * Checks the quads the canvases hand over for drawing: their order, shape and clip. The tests
 * build elements through the fixture, ask it for the overlay and compare the list, in which a
 * later quad is drawn over an earlier one. Two of them also query the event system, because what
 * is drawn and what the pointer can hit follow different rules.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class OverlayTest : public testsupport::UIFixture {};

TEST_F(OverlayTest, CanvasesDrawBySortOrderAndThenInHierarchyOrder) {
    Image& back = Box("Back", *canvasObject, 0, 0, 100, 100);
    Image& front = Box("Front", back.gameObject(), 10, 10, 50, 50);
    GameObject& backdrop = GameObject::Create("Backdrop canvas");
    // Created after the other canvas, so only the lower sort order can put Sky first.
    backdrop.AddComponent<Canvas>().SetSortOrder(-1);
    Image& sky = Box("Sky", backdrop, 0, 0, 1280, 720);
    back.color = {1, 0, 0, 1};
    front.color = {0, 1, 0, 1};
    sky.color = {0, 0, 1, 1};

    const std::vector<Quad2D>& quads = Overlay();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, sky.color);
    EXPECT_EQ(quads[1].color, back.color);
    EXPECT_EQ(quads[2].color, front.color);

    // Front goes through its object, Back through its component alone. Only Sky is left, and the
    // next call refills the list behind `quads`.
    front.gameObject().SetActive(false);
    back.SetEnabled(false);
    EXPECT_EQ(Overlay().size(), 1u);
}

TEST_F(OverlayTest, ImagesCarryTheirShapeTextureAndFill) {
    Texture texture;
    Image& bar = Box("Bar", *canvasObject, 100, 100, 400, 40);
    bar.cornerRadius = 10;
    bar.texture = &texture;
    bar.uvRect = {0, 0, 0.5f, 1};
    bar.fillAmount = 0.25f;
    Image& zone = Box("Touch zone", *canvasObject, 600, 0, 680, 720);
    zone.color.a = 0;  // invisible, yet it catches the pointer

    // Doubling the screen doubles the canvas scale: the bar is 400 × 0.25 × 2 = 200 pixels wide,
    // while its uv width is 0.5 × 0.25 = 0.125, free of the scale.
    Screen::SetSize(2560, 1440);
    const std::vector<Quad2D>& quads = Overlay();
    ASSERT_EQ(quads.size(), 1u);
    const Quad2D& quad = quads[0];
    EXPECT_EQ(quad.texture, &texture);
    EXPECT_FLOAT_EQ(quad.cornerRadius, 20.0f);
    EXPECT_FLOAT_EQ(quad.rect.x, 200.0f);
    EXPECT_FLOAT_EQ(quad.rect.width, 200.0f);
    EXPECT_FLOAT_EQ(quad.rect.height, 80.0f);
    EXPECT_FLOAT_EQ(quad.uv.width, 0.125f);

    // In pixels the zone spans x 1200 to 2560 and the bar ends at 1000, so only the zone can
    // answer here.
    Input::SetPointer(false, {1500, 700});
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(OverlayTest, AViewportClipsItsChildrenAndDropsThoseOutsideIt) {
    RectTransform& viewport = Element("Viewport", *canvasObject, 100, 100, 300, 300);
    viewport.clipsChildren = true;
    Image& inside = Box("Partly inside", viewport.gameObject(), 250, 250, 100, 100);
    Box("Outside", viewport.gameObject(), 0, 400, 100, 100);
    Image& unclipped = Box("Sibling", *canvasObject, 0, 0, 50, 50);

    const std::vector<Quad2D>& quads = Overlay();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].clip.x, 100.0f);
    EXPECT_FLOAT_EQ(quads[0].clip.width, 300.0f);
    // The quad keeps its uncut position, 350; the cutting at 400 is left to `clip`.
    EXPECT_FLOAT_EQ(quads[0].rect.x, inside.rectTransform().screenRect().x);
    EXPECT_TRUE(quads[1].clip.Contains(-1e6f, -1e6f));
    EXPECT_FLOAT_EQ(quads[1].rect.width, unclipped.rectTransform().screenRect().width);

    std::vector<GameObject*> hits;
    EXPECT_FALSE(events->RaycastAll({390, 450}, hits));  // the clipped-off part of "Partly inside"
    EXPECT_TRUE(events->RaycastAll({390, 390}, hits));
}

}  // namespace
