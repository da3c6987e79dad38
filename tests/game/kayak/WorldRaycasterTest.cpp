/*
 * Presses the screen through the engine's pointer state and counts how often targets in the world
 * are tapped. The fixture puts a camera with the raycaster into a physics world, and the tests
 * place boxes in front of it before they tap. Screen size and camera placement matter, because the
 * expected hits are worked out from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/kayak/TapTarget.h"
#include "game/kayak/WorldRaycaster.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class CountedTap : public engine::Behaviour, public TapTarget {
public:
    void OnTapped() override { ++taps; }
    int taps = 0;
};

class WorldRaycasterTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::PhysicsWorld::Install(engine);
        engine::Screen::SetSize(1280, 720);
        GameObject& camera = GameObject::Create("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<WorldRaycaster>();
    }
    // The pointer state is static, so a press left down by one test would reach the next.
    void TearDown() override { engine::Input::Reset(); }

    CountedTap& Target(const engine::Vector3& at, bool trigger) {
        GameObject& coin = GameObject::Create("Coin");
        coin.transform().SetPosition(at);
        coin.AddComponent<engine::BoxCollider>().SetTrigger(trigger);
        return coin.AddComponent<CountedTap>();
    }

    // Press and release get a frame apiece, so that a later press counts as a new one.
    void Tap(float x, float y) {
        engine::Input::SetPointer(true, {x, y});
        Frames(1, 0.02f);
        engine::Input::SetPointer(false, {x, y});
        Frames(1, 0.02f);
    }
};

TEST_F(WorldRaycasterTest, ATapAsksEveryTargetAlongTheRayOnce) {
    CountedTap& nearCoin = Target({0, 0, 5}, true);
    CountedTap& farCoin = Target({0, 0, 30}, false);
    CountedTap& aside = Target({8, 0, 5}, true);
    Frames(1, 0.02f);
    Tap(640, 360);
    EXPECT_EQ(nearCoin.taps, 1);
    EXPECT_EQ(farCoin.taps, 1);
    EXPECT_EQ(aside.taps, 0);

    // Holding the pointer does not tap again.
    engine::Input::SetPointer(true, {640, 360});
    Frames(5, 0.02f);
    EXPECT_EQ(nearCoin.taps, 2);
}

TEST_F(WorldRaycasterTest, ATapOnTheRightOfTheScreenLooksToTheRight) {
    CountedTap& right = Target({4, 0, 10}, true);
    Frames(1, 0.02f);
    // A point 4 to the right at depth 10 has slope 0.4. With a vertical half angle of 30 degrees
    // on a 16:9 screen the right edge has slope 0.577 * 1.778 = 1.026, so x = 640 + 640 * 0.39,
    // about 889.
    Tap(640 + 640 * (4.0f / 10.0f) / (std::tan(30.0f * 3.14159265f / 180.0f) * 1280.0f / 720.0f), 360);
    EXPECT_EQ(right.taps, 1);
}

}  // namespace
