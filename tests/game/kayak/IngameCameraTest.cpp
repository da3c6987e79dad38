/*
 * Runs the follow camera against a kayak hung at height 20 with gravity off, so that only the test
 * moves it. The fixture creates the level's framings, the camera and the kayak. Each test then
 * lets the physics steps carry the camera to its place, or switches the framing through a level
 * start, a continue or a trigger volume. Expected positions are the kayak's position plus the
 * active offset.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/LevelCameraParameters.h"
#include "game/kayak/Trigger_CameraView.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class CameraTest : public testsupport::KayakFixture {
protected:
    IngameCamera& SpawnCameraAndKayak() {
        auto& framings = GameObject::Create("Framings").AddComponent<LevelCameraParameters>();
        // Each framing lists the offset from the kayak, the follow rate per axis and the look-at
        // offset, in that order.
        framings.PrewarmParams = {{0, 3, -6}, {10, 10, 10}, {0, 0, 4}};
        framings.RunningParams = {{0, 5, -8}, {0, 10, 10}, {0, 1, 6}};
        framings.LevelEndParams = {{4, 2, 4}, {2, 2, 2}, {0, 0, 0}};
        GameObject& camera = GameObject::Create("Main Camera");
        camera.transform().SetPosition({10, 10, 10});
        camera.AddComponent<engine::Camera>();
        auto& follow = camera.AddComponent<IngameCamera>();
        kayak = &SpawnKayak({0, 20, 0});
        Body().SetUseGravity(false);
        return follow;
    }

    Player* kayak = nullptr;
};

TEST_F(CameraTest, SettlesAtThePrewarmOffsetWhileTheKayakIsHeld) {
    IngameCamera& follow = SpawnCameraAndKayak();
    Steps(200);
    const Vector3 camera = follow.transform().position();
    EXPECT_NEAR(camera.x, 0.0f, 1e-3f);
    EXPECT_NEAR(camera.y, 23.0f, 1e-3f);
    // The kayak at (0, 20, 0) plus the prewarm offset (0, 3, -6) gives (0, 23, -6).
    EXPECT_NEAR(camera.z, -6.0f, 1e-3f);
    EXPECT_TRUE(follow.GetComponent<engine::Camera>()->depthTextureEnabled);
    EXPECT_EQ(follow.GetComponent<engine::Camera>()->farClipPlane, 175.0f);
    // Looking at the kayak plus the look-at offset.
    EXPECT_NEAR(follow.transform().forward().y, Vector3(0, -3, 10).Normalized().y, 1e-3f);
}

TEST_F(CameraTest, AZeroFollowRateFreezesThatAxis) {
    IngameCamera& follow = SpawnCameraAndKayak();
    Steps(100);
    follow.OnLevelStart();  // rates (0, 10, 10)
    // The kayak moves 5 to the side, yet with an x rate of 0 the camera stays at x 0. Its z still
    // goes from -6 to the running offset's -8, so the other axes keep following.
    kayak->transform().SetPosition({5, 20, 0});
    Body().SetKinematic(true);
    Steps(100);
    EXPECT_NEAR(follow.transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(follow.transform().position().z, -8.0f, 1e-3f);
}

TEST_F(CameraTest, AContinueRestoresTheSavedValuesAndFliesIn) {
    IngameCamera& follow = SpawnCameraAndKayak();
    follow.OnLevelStart();
    Steps(50);
    follow.SavePreviousOffsets();
    follow.SetOffset({9, 9, 9});
    follow.OnContinue();
    const Vector3 kayakAt = kayak->transform().position();
    // The fly-in starts at three times the running offset (0, 5, -8) from the kayak. The offset
    // (9, 9, 9) set after the save must be gone.
    EXPECT_NEAR((follow.transform().position() - (kayakAt + Vector3(0, 15, -24))).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((follow.Offset() - Vector3(0, 5, -10)).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ACameraTriggerChangesTheCameraOnce) {
    IngameCamera& follow = SpawnCameraAndKayak();
    GameObject& volume = GameObject::Create("View");
    volume.transform().SetPosition({0, 20, 0});
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({10, 10, 10});
    auto& trigger = volume.AddComponent<Trigger_CameraView>();
    trigger.m_type = Trigger_CameraView::Type::Offset;
    trigger.m_values = {1, 2, 3};
    Steps(2);
    EXPECT_TRUE(trigger.m_used);
    EXPECT_EQ(follow.Offset(), Vector3(1, 2, 3));
    // A second firing would bring (1, 2, 3) back, so this other offset shows whether leaving and
    // re-entering the volume has any effect.
    follow.SetOffset({7, 7, 7});
    kayak->transform().SetPosition({0, 60, 0});
    Steps(2);
    kayak->transform().SetPosition({0, 20, 0});
    Steps(2);
    EXPECT_EQ(follow.Offset(), Vector3(7, 7, 7));
}

}  // namespace
