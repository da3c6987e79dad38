/*
 * Steps a spinner for a fixed time and checks the angle of its image, then that disabling the
 * indicator hides the image.
 */
#include "game/ui/LoadingIndicator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

using LoadingIndicatorTest = testsupport::EngineFixture;

TEST_F(LoadingIndicatorTest, SpinsClockwiseAndHidesItsImage) {
    GameObject& spinner = GameObject::Create("Spinner");
    GameObject& image = GameObject::Create("Image", spinner.transform());
    // Angles other than zero on x and y show that the spin leaves them as they were.
    image.transform().SetLocalEulerAngles({10, 20, 0});
    auto& indicator = spinner.AddComponent<LoadingIndicator>();
    indicator.m_indicator = image;
    Frames(6, 0.05f);  // 0.3 s: 129 degrees clockwise
    engine::Vector3 angles = image.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 0.01f);
    EXPECT_NEAR(angles.y, 20.0f, 0.01f);
    // Turning clockwise lowers z, and -129 degrees is read back as 231.
    EXPECT_NEAR(angles.z, 360.0f - 129.0f, 0.01f);
    indicator.SetEnabled(false);
    EXPECT_FALSE(image.activeSelf());
}

}  // namespace
