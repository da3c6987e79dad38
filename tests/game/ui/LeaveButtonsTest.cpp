/*
 * Clicks the menu and restart buttons over the launched game and checks where each one leads.
 * Set-up brings the game to its tutorial, then ClickA lays an overlay with the component under
 * test on top and clicks it once. The change of scene takes time, so the tests run on for 1.5 s
 * before they read the active scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/scenes/LoadingScreen.h"
#include "game/ui/ButtonMenu.h"
#include "game/ui/ButtonRestart.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

// The real game in its tutorial, with a full-screen button over it carrying
// the component under test.
class LeaveButtonsTest : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override {
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Tutorial");
    }

    template <class Target>
    void ClickA() {
        engine::GameObject& canvas = engine::GameObject::Create("Overlay");
        // The high order puts the overlay in front, so the click lands on this button and not on
        // the tutorial's interface.
        canvas.AddComponent<engine::Canvas>().SetSortOrder(50);
        engine::GameObject& object = engine::GameObject::Create("Leave", canvas.transform());
        engine::RectTransform::Of(object).StretchToParent();
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        object.AddComponent<Target>();
        Frames(1);
        // Press and release are both given before the next frame, which then handles them as one
        // click.
        engine::Input::SetPointer(true, {640, 360});
        engine::Input::SetPointer(false, {640, 360});
        Frames(1);
    }
};

TEST_F(LeaveButtonsTest, TheMenuButtonLeavesForTheMapBehindTheCurtain) {
    ClickA<ButtonMenu>();
    EXPECT_TRUE(engine::Object::FindObjectOfType<LoadingScreen>());
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "Map");
}

TEST_F(LeaveButtonsTest, TheRestartButtonPlaysTheSceneAgain) {
    const engine::Ref<GameManager> before = GameManager::Instance();
    ClickA<ButtonRestart>();
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "Tutorial");
    // The scene has the same name before and after, so the name alone proves nothing. The old
    // reference turning false shows that the first GameManager was destroyed, and so that the
    // scene was really loaded anew.
    EXPECT_FALSE(before);
    EXPECT_TRUE(GameManager::Instance());
}

}  // namespace
