/*
 * Checks that a toggle button shows one of its two contents and hides the other as its state
 * changes, and that it works with one of them unset.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/save/ToggleButton.h"
#include "tests/support/EngineFixture.h"

namespace {

using ToggleButtonTest = testsupport::EngineFixture;

TEST_F(ToggleButtonTest, ShowsExactlyOneContentForItsState) {
    engine::GameObject& button = engine::GameObject::Create("Haptics");
    engine::GameObject& on = engine::GameObject::Create("On", button.transform());
    engine::GameObject& off = engine::GameObject::Create("Off", button.transform());
    auto& toggle = button.AddComponent<ToggleButton>();
    toggle.m_contentEnabled = on;
    toggle.m_contentDisabled = off;

    EXPECT_FALSE(toggle.IsOn());
    toggle.SetEnabled(true);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggle.Toggle();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    // The button is off at this point, so turning it on must show the first content again with no
    // second one to hide.
    toggle.m_contentDisabled = nullptr;  // an unset content is skipped
    toggle.SetEnabled(true);
    EXPECT_TRUE(on.activeSelf());
}

}  // namespace
