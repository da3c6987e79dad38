/*
 * Tests how pointer presses on the two touch zones become strokes, clicks and map drags. The
 * fixture builds a 1280 by 720 canvas with one zone per half and a button over the upper left
 * corner, and each test moves a simulated pointer and steps the game. With zones that catch the
 * pointer, a press steers the kayak; with zones that only watch it, the static press, release and
 * drag events are checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kayak/UserInput.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using Direction = Player::Direction;

// A full-screen canvas with the left and right touch zones and a button over
// part of the left zone, as the level HUD lays them out.
class UserInputTest : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        engine::RectTransform::Of(canvas);
        canvas.AddComponent<engine::Canvas>();
        // The halves meet at x 640, so a pointer at x 300 is on the left and one at x 1000 on the
        // right.
        Zone(canvas, Direction::Left, {0.0f, 0.0f}, {0.5f, 1.0f});
        Zone(canvas, Direction::Right, {0.5f, 0.0f}, {1.0f, 1.0f});
        GameObject& button = GameObject::Create("Pause", canvas.transform());
        auto& rect = engine::RectTransform::Of(button);
        // Anchored and pivoted at the top left with a size of 200, the button covers x 0 to 200
        // and y 520 to 720, which contains the point (50, 680).
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.pivot = {0.0f, 1.0f};
        rect.sizeDelta = {200.0f, 200.0f};
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().onClick.Subscribe([this] { ++clicks; });
    }
    void TearDown() override {
        Input::Reset();
        // The events are static and tests subscribe lambdas that refer to their own locals, so a
        // subscription left behind would call into a finished test.
        UserInput::OnDown.Clear();
        UserInput::OnUp.Clear();
        UserInput::OnDrag.Clear();
    }

    void Zone(GameObject& canvas, Direction direction, const Vector2& min, const Vector2& max) {
        GameObject& zone =
            GameObject::Create(direction == Direction::Left ? "ZoneLeft" : "ZoneRight", canvas.transform());
        auto& rect = engine::RectTransform::Of(zone);
        rect.SetAnchors(min, max);
        rect.sizeDelta = {0.0f, 0.0f};
        auto& image = zone.AddComponent<engine::Image>();
        // The image is fully transparent but still catches the pointer.
        image.color = {1, 1, 1, 0};
        zoneImages.push_back(&image);
        zone.AddComponent<UserInput>().m_direction = direction;
    }

    void Pointer(bool held, const Vector2& at, int frames = 1) {
        Input::SetPointer(held, at);
        Steps(frames);
    }

    int clicks = 0;
    std::vector<engine::Image*> zoneImages;
};

TEST_F(UserInputTest, APressOnTheLeftZoneSteersLeft) {
    Player& player = SpawnKayak();
    Pointer(true, {300, 200});
    EXPECT_TRUE(player.IsPaddlingLeft());
    EXPECT_TRUE(UserInput::Down);
    Pointer(false, {300, 200});
    EXPECT_FALSE(UserInput::Down);
}

TEST_F(UserInputTest, SlidingIntoTheOtherZoneSwapsTheStroke) {
    Player& player = SpawnKayak();
    Race();
    // 20 steps are 0.4 s, more than the minimum of 0.25 s. With a shorter press the left stroke
    // would run on after the slide and the check below would fail.
    Pointer(true, {300, 200}, 20);  // past the minimum stroke time
    ASSERT_TRUE(player.IsPaddlingLeft());
    Pointer(true, {1000, 200});
    EXPECT_FALSE(player.IsPaddlingLeft());
    EXPECT_TRUE(player.IsPaddlingRight());
}

TEST_F(UserInputTest, AButtonAboveAZoneTakesThePress) {
    Player& player = SpawnKayak();
    Pointer(true, {50, 680});
    EXPECT_FALSE(player.IsPaddlingLeft());
    EXPECT_TRUE(UserInput::Down);  // a level scene counts every held pointer
    Pointer(false, {50, 680});
    // The click comes with the release over the button, not with the press.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UserInputTest, OnTheMapAPressOnAButtonIsNoDragButStillEndsOne) {
    // The map's zones only watch the pointer; they catch nothing themselves.
    for (engine::Image* image : zoneImages) {
        // With no zone catching the pointer, presses are handled as on the map, where being over a
        // button matters.
        image->raycastTarget = false;
    }
    int downs = 0, ups = 0, drags = 0;
    UserInput::OnDown.Subscribe([&] { ++downs; });
    UserInput::OnUp.Subscribe([&] { ++ups; });
    UserInput::OnDrag.Subscribe([&](Vector2) { ++drags; });
    Steps(1);
    Pointer(true, {50, 680}, 3);
    EXPECT_FALSE(UserInput::Down);
    Pointer(false, {50, 680});
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(drags, 0);
    // The release is reported although no press was, and possibly more than once, so only a
    // minimum is checked.
    EXPECT_GE(ups, 1);

    // Off the button a held finger drags, with the whole displacement reversed.
    Vector2 last;
    UserInput::OnDrag.Subscribe([&](Vector2 drag) { last = drag; });
    Pointer(true, {600, 300});
    // The first frame of a press has no displacement yet. Moving from x 600 to 650 then gives 50,
    // reported as -50.
    EXPECT_EQ(last, Vector2(0, 0));
    Pointer(true, {650, 300});
    EXPECT_EQ(last, Vector2(-50, 0));
}

}  // namespace
