/*
 * Checks that KeepPosition puts its object at the target's position plus a fixed world offset, and
 * leaves it alone when there is no target.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/kayak/KeepPosition.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

class KeepPositionTest : public testsupport::EngineFixture {};

TEST_F(KeepPositionTest, TheFollowerKeepsItsWorldOffsetAndItsOwnRotation) {
    engine::GameObject& target = engine::GameObject::Create("Kayak");
    auto& follower = engine::GameObject::Create("Shadow").AddComponent<KeepPosition>();
    follower.transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    follower.m_target = target.transform();
    follower.m_offset = {0, -0.5f, 2};
    // The target's quarter turn must not turn the offset: (3, 1, 4) plus (0, -0.5, 2) is (3, 0.5,
    // 6), while a rotated offset would move x instead of z. The follower's own 45 degrees must
    // survive as well.
    target.transform().SetPositionAndRotation({3, 1, 4}, engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{3, 0.5f, 6}));
    EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(KeepPositionTest, WithoutATargetTheFollowerStaysPut) {
    auto& follower = engine::GameObject::Create("Shadow").AddComponent<KeepPosition>();
    follower.transform().SetPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{1, 2, 3}));
}

}  // namespace
