#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/kayak/FloatingObject.h"
#include "tests/game/kayak/WaterFixture.h"

namespace {

using engine::Vector3;

class FloatingObjectTest : public testsupport::WaterFixture {
protected:
    // A prop with bow and stern points one metre ahead and behind, started
    // (its first frame) before the test sets its velocity.
    FloatingObject& StartedProp(const Vector3& at) {
        FloatingObject& prop = Prop(at);
        for (float z : {1.0f, -1.0f}) {
            engine::GameObject& point = engine::GameObject::Create(z > 0 ? "Bow" : "Stern", prop.transform());
            point.transform().SetLocalPosition({0, 0, z});
            (z > 0 ? prop.m_frontMassPoint : prop.m_backMassPoint) = point.transform();
        }
        Frames(1, 0.0f);
        return prop;
    }

    // One physics step from a known velocity; returns the velocity after it.
    Vector3 StepFrom(FloatingObject& prop, const Vector3& velocity) {
        prop.RB->SetVelocity(velocity);
        Steps(1);
        return prop.RB->velocity();
    }
};

// Over flat water (wave height 0) the lift of 15 is the only vertical force
// while touching, and the vertical velocity is first scaled by 1 - |d| / 2.
TEST_F(FloatingObjectTest, VerticalMotionDiesOutWithDepthWhileTheLiftPushesUp) {
    RiverBed(0.0f);
    RiverSurface(0.0f);
    struct Case {
        float height;
        float keptVertical;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-1.0f, 0.5f}, {-2.0f, 0.0f}, {-3.5f, 0.0f}};
    for (const Case& c : cases) {
        FloatingObject& prop = StartedProp({0, c.height, 0});
        const Vector3 v = StepFrom(prop, {2, -3, 0});
        const float lift = prop.m_gravityUp * kStep;
        EXPECT_NEAR(v.y, -3.0f * c.keptVertical + lift, 1e-3f) << "at " << c.height;
        EXPECT_NEAR(v.x, 2.0f, 1e-3f) << "horizontal motion is kept";
        EXPECT_TRUE(prop.IsTouchingWater());
        engine::Object::Destroy(prop.gameObject());
    }
}

TEST_F(FloatingObjectTest, JustAboveTheWaterOnlyTheBowAndSternAreWeighedDown) {
    RiverBed(0.0f);
    RiverSurface(0.0f);
    FloatingObject& prop = StartedProp({0, 0.2f, 0});
    const Vector3 v = StepFrom(prop, Vector3::zero);
    EXPECT_FALSE(prop.IsTouchingWater());
    EXPECT_NEAR(prop.DistanceFromWater(), 0.2f, 1e-4f);
    EXPECT_NEAR(v.y, -2.0f * prop.m_gravityDown * kStep, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f) << "no current out of the water";
}

// No river under the object: it counts as touching, drifts with the current,
// gets no lift, and its bow and stern are pulled down.
TEST_F(FloatingObjectTest, WithoutARiverBelowTheObjectDriftsButIsNotLifted) {
    FloatingObject& prop = StartedProp({0, 0, 0});
    const Vector3 v = StepFrom(prop, Vector3::zero);
    EXPECT_TRUE(prop.IsTouchingWater());
    EXPECT_LT(prop.DistanceFromWater(), -500.0f);
    EXPECT_NEAR(v.z, 2.0f * prop.m_constantForce * kStep, 1e-4f);
    EXPECT_NEAR(v.y, -2.0f * prop.m_gravityDown * kStep, 1e-3f);
}

// A rolled object turns back towards the water's normal; clearly airborne it
// does so with half the strength.
TEST_F(FloatingObjectTest, ATiltedObjectRightsItselfAndLessSoInTheAir) {
    RiverBed(0.0f);
    RiverSurface(0.0f);
    auto rollRate = [this](float height) {
        FloatingObject& prop = StartedProp({0, height, 0});
        prop.transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
        StepFrom(prop, Vector3::zero);
        const float roll = prop.RB->angularVelocity().z;
        engine::Object::Destroy(prop.gameObject());
        return roll;
    };
    const float inWater = rollRate(0.0f);
    const float inAir = rollRate(1.0f);
    EXPECT_LT(inWater, 0.0f);
    EXPECT_NEAR(inAir / inWater, 0.5f, 0.02f);
}

TEST_F(FloatingObjectTest, ADroppedObjectSettlesOnTheWaveAndDriftsDownstream) {
    RiverBed(0.0f);
    RiverSurface(1.0f);
    FloatingObject& prop = StartedProp({0, 3, -20});
    prop.RB->SetUseGravity(true);
    prop.RB->SetDrag(0.6f);
    Steps(500);
    EXPECT_LT(std::fabs(prop.DistanceFromWater()), 0.5f);
    EXPECT_GT(prop.transform().position().z, -15.0f);
    EXPECT_FLOAT_EQ(prop.RB->maxAngularVelocity(), prop.m_maxAngularVelocity);
}

}  // namespace
