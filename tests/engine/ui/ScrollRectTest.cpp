/*
 * Checks how a scrolling list follows the pointer, glides, reports its position and behaves at its
 * edges. The tests drag through the fixture's pointer calls, each of which runs a frame, and then
 * read the content's offset. That offset is 0 at the top of the list and grows as the content
 * moves up, to 1000 - 300 = 700 at the bottom, while the normalized position runs the other way
 * from 1 to 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A 300×300 vertical list at (100, 100) whose 1000-unit content starts with
// its top at the viewport's top, and a button in the content's top row.
class ScrollRectTest : public testsupport::UIFixture {
protected:
    ScrollRectTest() {
        GameObject& view = Box("List", *canvasObject, 100, 100, 300, 300).gameObject();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& contentObject = GameObject::Create("Content", view.transform());
        content = &RectTransform::Of(contentObject);
        // Anchored along the top edge with the pivot there too: the width follows the viewport,
        // and an offset of 0 means the two tops meet.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        scroll->SetContent(content);
        // Measured from the content's bottom, 900 to 1000 is the top row; on the screen it covers
        // y 300 to 400.
        Image& row = Box("Row", contentObject, 0, 900, 300, 100);
        row.gameObject().AddComponent<Button>().onClick.Subscribe([this] { ++clicks; });
        scroll->onValueChanged.Subscribe([this](Vector2 position) { reported.push_back(position.y); });
        Frames(1);
    }

    float ContentY() const { return content->anchoredPosition.y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndGlidesOnSlowingDown) {
    Press(250, 350);  // on the button
    // Four moves, to 360, 380, 400 and 420, so that the pointer has a speed to hand over on
    // release.
    for (float y = 360; y <= 420; y += 20) {
        MoveTo(250, y);
    }
    EXPECT_FLOAT_EQ(ContentY(), 70.0f);  // follows the finger from the press
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 70.0f / 700.0f, 1e-4f);
    Release(250, 420);
    EXPECT_EQ(clicks, 0);  // the drag took the press away from the button
    EXPECT_GT(scroll->velocity().y, 0.0f);

    // Large enough for the first step to pass; after that each step must be shorter than the one
    // before.
    float previousStep = 1e9f;
    for (int frame = 0; frame < 3; ++frame) {
        const float before = ContentY();
        Frames(1);
        const float step = ContentY() - before;
        EXPECT_GT(step, 0.0f);
        EXPECT_LT(step, previousStep);
        previousStep = step;
    }
    Frames(600);
    const float rest = ContentY();
    Frames(1);
    EXPECT_FLOAT_EQ(ContentY(), rest);
    // Exactly zero, not just small: the glide must end rather than creep on.
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
    // It stopped by slowing down, not by running into the bottom edge.
    EXPECT_LT(rest, 700.0f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), scroll->normalizedPosition().y, 1e-5f);

    // The row is scrolled out of the viewport now: a tap there hits nothing of it.
    Press(250, 350 + rest);
    Release(250, 350 + rest);
    EXPECT_EQ(clicks, 0);
    Frames(1);
    // Brings the row back under (250, 350), proving that the button still works and only its
    // position kept it from being hit.
    scroll->SetNormalizedPosition({0, 1});
    Press(250, 350);
    Release(250, 350);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    // The offset is (1 - normalized) × 700, so 0.25 gives 525. Each value differs from the one
    // before it, starting from 1, so there is a change to report every time.
    const std::pair<float, float> cases[] = {{0.0f, 700.0f}, {0.5f, 350.0f}, {1.0f, 0.0f}, {0.25f, 525.0f}};
    for (const auto& [normalized, contentY] : cases) {
        scroll->SetNormalizedPosition({0, normalized});
        EXPECT_NEAR(ContentY(), contentY, 1e-3f) << normalized;
        EXPECT_NEAR(scroll->normalizedPosition().y, normalized, 1e-5f);
        Frames(1);
        EXPECT_NEAR(reported.back(), normalized, 1e-5f);
    }
}

TEST_F(ScrollRectTest, PastTheEdgeElasticContentStretchesAndSpringsBackClampedStops) {
    struct Case {
        ScrollRect::MovementType type;
        float maxOverPull;
    };
    // The pointer travels 200 down. Elastic content must lag behind it, by less than 199 but more
    // than 50; clamped content must not move at all.
    const Case cases[] = {{ScrollRect::MovementType::Elastic, 199.0f},
                          {ScrollRect::MovementType::Clamped, 0.0f}};
    for (const Case& c : cases) {
        scroll->movementType = c.type;
        Press(250, 300);
        MoveTo(250, 200);
        MoveTo(250, 100);  // pulls the top of the list 200 down
        EXPECT_LE(ContentY(), 0.0f);
        EXPECT_GE(ContentY(), -c.maxOverPull - 1e-3f);
        if (c.type == ScrollRect::MovementType::Elastic) {
            EXPECT_LT(ContentY(), -50.0f);
        }
        Release(250, 100);
        // Time to spring back. The second case relies on it, since both use the same list.
        Frames(60);
        EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
        EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-5f);
    }
}

}  // namespace
