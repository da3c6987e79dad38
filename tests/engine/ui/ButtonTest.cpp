/*
 * Drives a button with simulated presses, moves and releases, and checks the clicks it reports and
 * the tint its image takes. The button covers x from 100 to 300, so 150 is on it and 600 is off
 * it. A subscriber set up by the fixture counts the clicks, and both tests read that count.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class ButtonTest : public testsupport::UIFixture {
protected:
    ButtonTest() {
        image = &Box("Play", *canvasObject, 100, 100, 200, 80);
        button = &image->gameObject().AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }

    void Tap(float pressX, float releaseX) {
        Press(pressX, 120);
        Release(releaseX, 120);
    }

    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickNeedsAnInteractableButtonAndTheReleaseOverIt) {
    struct Case {
        const char* name;
        bool interactable;
        float pressX, releaseX;
        int clicks;
    };
    const Case cases[] = {
        {"tap", true, 150, 150, 1},
        {"slide off before release", true, 150, 600, 0},
        {"press elsewhere, release on it", true, 600, 150, 0},
        {"not interactable", false, 150, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all the cases, so the count has to start again for each.
        clicks = 0;
        button->SetInteractable(c.interactable);
        Tap(c.pressX, c.releaseX);
        // Two further frames give a late or repeated click time to show up before the count is
        // compared.
        Frames(2);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, ItsGraphicShowsPressedAndDisabledTints) {
    EXPECT_EQ(image->tint(), button->normalTint);
    Press(150, 120);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->pressedTint);
    MoveTo(600, 120);  // slid off: not pressed-looking while outside
    EXPECT_EQ(image->tint(), button->normalTint);
    MoveTo(150, 120);
    EXPECT_EQ(image->tint(), button->pressedTint);
    Release(150, 120);
    EXPECT_EQ(image->tint(), button->normalTint);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->disabledTint);
    const Color drawn = Overlay().at(0).color;
    // The disabled tint multiplies the image's own alpha and does not replace it.
    EXPECT_FLOAT_EQ(drawn.a, image->color.a * button->disabledTint.a);
}

}  // namespace
