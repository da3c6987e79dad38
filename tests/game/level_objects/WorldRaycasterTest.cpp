/*
 * Taps on the screen and counts which prizes in the world are asked to be collected. SetUp puts a
 * camera with a WorldRaycaster in the scene, and Press and Tap feed the pointer and run a frame so
 * that it is read. A ray through the screen centre, 640 by 360, runs along +z, where the tests
 * line up their colliders. Objects get a frame to start before the first tap.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/level_objects/InputCollectible.h"
#include "game/level_objects/WorldRaycaster.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// A prize that counts how often a tap asks it to be collected.
class CountedPrize : public InputCollectible {
public:
    // Counts before handing on to the real Collect, so repeated requests show in the number while
    // Collected is still set as in the game.
    void Collect() override {
        ++asked;
        InputCollectible::Collect();
    }
    int asked = 0;
};

class WorldRaycasterTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        GameObject& camera = GameObject::Create("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<WorldRaycaster>();
    }
    // Pointer state is shared by the whole program, and a test may end with the pointer still
    // down; without the reset the next test's first press would not be a new one.
    void TearDown() override { engine::Input::Reset(); }

    static GameObject& Box(const char* name, const engine::Vector3& at, bool trigger) {
        GameObject& box = GameObject::Create(name);
        box.transform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().SetTrigger(trigger);
        return box;
    }

    static CountedPrize& Prize(const engine::Vector3& at, bool trigger) {
        return Box("Prize", at, trigger).AddComponent<CountedPrize>();
    }

    void Press(float x, float y) {
        engine::Input::SetPointer(true, {x, y});
        Frames(1, 0.02f);
    }

    void Tap(float x, float y) {
        Press(x, y);
        // The release gets a frame of its own, so that the next press is seen as a new one.
        engine::Input::SetPointer(false, {x, y});
        Frames(1, 0.02f);
    }
};

TEST_F(WorldRaycasterTest, ATapAsksEveryPrizeAlongTheRayOncePerCollider) {
    CountedPrize& nearPrize = Prize({0, 0, 5}, true);
    CountedPrize& farPrize = Prize({0, 0, 30}, false);
    CountedPrize& aside = Prize({8, 0, 5}, true);
    // The lid lies on the ray behind the far prize, at z = 32, and has no prize of its own. Its
    // hit goes to the parent, which is therefore asked twice.
    GameObject& secondCollider = GameObject::Create("Lid", farPrize.transform());
    secondCollider.transform().SetLocalPosition({0, 0, 2});
    secondCollider.AddComponent<engine::BoxCollider>();
    Frames(1, 0.02f);

    Tap(640, 360);
    EXPECT_EQ(nearPrize.asked, 1);
    EXPECT_EQ(farPrize.asked, 2);
    EXPECT_EQ(aside.asked, 0);
    EXPECT_TRUE(nearPrize.Collected);
    EXPECT_TRUE(farPrize.Collected);
    EXPECT_FALSE(aside.Collected);

    // Holding the pointer does not tap again; a new press does.
    Press(640, 360);
    Frames(5, 0.02f);
    // One request came from the tap and one from the new press; the five frames of holding added
    // none.
    EXPECT_EQ(nearPrize.asked, 2);
}

TEST_F(WorldRaycasterTest, AColliderBelongsToThePrizeOnItsNearestAncestor) {
    CountedPrize& outer = Prize({0, 0, 10}, true);
    GameObject& inner = GameObject::Create("Inner", outer.transform());
    auto& innerPrize = inner.AddComponent<CountedPrize>();
    GameObject& part = Box("Part", {0, 0, 20}, true);
    // The part still lies on the ray, now below both prizes. If its hit went to the outermost one,
    // outer would be asked twice and innerPrize not at all.
    part.transform().SetParent(&inner.transform());
    Frames(1, 0.02f);

    Tap(640, 360);
    EXPECT_EQ(outer.asked, 1);  // its own collider only
    EXPECT_EQ(innerPrize.asked, 1);
}

TEST_F(WorldRaycasterTest, ATapOnTheRightOfTheScreenLooksToTheRight) {
    CountedPrize& right = Prize({4, 0, 10}, true);
    Frames(1, 0.02f);
    // Projects the prize onto the screen with half the vertical field of view at 30 degrees. The
    // slope 4 / 10 divided by tan(30) * 16 / 9, about 1.026, is 0.39 of the half width, so the tap
    // lands near x = 889.
    Tap(640 + 640 * (4.0f / 10.0f) / (std::tan(30.0f * 3.14159265f / 180.0f) * 1280.0f / 720.0f), 360);
    EXPECT_EQ(right.asked, 1);
}

}  // namespace
