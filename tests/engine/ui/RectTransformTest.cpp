/*
 * Checks how anchors, pivot, offsets and scale turn into a rectangle in screen pixels. The tests
 * set the layout fields of an element, or the screen size and the matching rule of the canvas, and
 * read the result back at once. No frame runs in between, so they also require the getters to
 * reflect the current values without waiting for an update.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public testsupport::UIFixture {};

// Compares field by field so that a failure names the wrong one. Failures are reported at these
// lines, which is why the table test adds a trace with the case name.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The size is the anchor span times the parent's size plus `sizeDelta`; the pivot point sits at
// the anchor plus `anchoredPosition`. For the top-right case the pivot is at (1280 - 10, 720 - 20)
// = (1270, 700), and taking off the size gives (1070, 620).
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheElementInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"top-right corner, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 80},
         {1070, 620, 200, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},
        {"bottom strip, left half", {0, 0}, {0.5f, 0}, {0, 0}, {0, 10}, {0, 60}, {0, 10, 640, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = Element(c.name, *canvasObject, 0, 0, 0, 0);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        ExpectRect(rect.screenRect(), c.expected);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndItsScale) {
    RectTransform& panel = Element("Panel", *canvasObject, 100, 100, 400, 200);
    RectTransform& child = Element("Child", panel.gameObject(), 10, 20, 50, 30);
    ExpectRect(child.screenRect(), {110, 120, 50, 30});

    // Stretching also drops the old offset of (10, 20), so the child covers the panel exactly.
    child.StretchToParent();
    ExpectRect(child.screenRect(), {100, 100, 400, 200});

    // A press animation shrinks the panel about its pivot, children and all.
    panel.pivot = {0.5f, 0.5f};
    // With the pivot now in the middle, the position must move by half the size, (200, 100), to
    // keep the panel where it was.
    panel.anchoredPosition = {300, 200};
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Half of 400 × 200 about (300, 200) starts at (300 - 100, 200 - 50) = (200, 150).
    ExpectRect(panel.screenRect(), {200, 150, 200, 100});
    ExpectRect(child.screenRect(), {200, 150, 200, 100});
    EXPECT_FLOAT_EQ(child.pixelScale().x, 0.5f);
}

// The blend works on the logarithms of the two ratios. At 2560 × 720 they are 2 and 1, and an even
// match gives 2^0.5 = 1.414, where a plain average would give 1.5.
TEST_F(RectTransformTest, TheCanvasScalesUnitsToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {2560, 1440, 0.5f, 2.0f},                                 // same shape, twice the pixels
        {640, 360, 0.5f, 0.5f},         {2560, 720, 0.0f, 2.0f},  // width decides
        {2560, 720, 1.0f, 1.0f},                                  // height decides
        {2560, 720, 0.5f, 1.41421356f},                           // logarithmic blend
    };
    RectTransform& rect = Element("Button", *canvasObject, 0, 0, 100, 40);
    // Anchor and pivot share the bottom-right corner, so the right edge must meet the screen's
    // edge at whatever scale.
    rect.SetAnchors({1, 0}, {1, 0});
    rect.pivot = {1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const ScreenRect r = rect.screenRect();
        EXPECT_NEAR(r.x + r.width, static_cast<float>(c.width), 1e-3f);  // still in the corner
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
        EXPECT_NEAR(r.height, 40 * c.scale, 1e-3f);
    }
}

// Expanded, the whole reference area stays on the screen whatever its shape.
TEST_F(RectTransformTest, AnExpandedCanvasKeepsTheWholeReferenceOnTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 1.0f},   // the reference
        {2400, 1080, 1.5f},  // a wider phone: the height decides
        {2048, 1536, 1.6f},  // a 4:3 tablet: the width decides
        {640, 720, 0.5f},    // narrower still
    };
    // Expanding takes the smaller of the two ratios. At 2400 × 1080 these are 1.875 and 1.5, so
    // the panel becomes 1920 × 1080 with 240 pixels free on either side.
    canvas->screenMatch = Canvas::ScreenMatch::Expand;
    RectTransform& rect = Element("Panel", *canvasObject, 0, 0, 1280, 720);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.pivot = {0.5f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const ScreenRect r = rect.screenRect();
        // The panel touches at least two screen edges exactly, so the bounds allow for rounding.
        EXPECT_GE(r.x, -1e-3f);
        EXPECT_GE(r.y, -1e-3f);
        EXPECT_LE(r.x + r.width, static_cast<float>(c.width) + 1e-3f);
        EXPECT_LE(r.y + r.height, static_cast<float>(c.height) + 1e-3f);
    }
}

}  // namespace
