#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/PlayerWaterCollision.h"
#include "tests/game/kayak/WaterFixture.h"

namespace {

using engine::Vector3;

// The kayak's height is set by hand over flat water at 0; its floating
// component is switched off after its first frame so nothing else moves it.
class PlayerWaterCollisionTest : public testsupport::WaterFixture {
protected:
    void SetUp() override {
        RiverBed(0.0f);
        RiverSurface(0.0f);
        FloatingObject& floating = Prop({0, 0, 0});
        kayak = &floating.gameObject();
        auto& detector = kayak->AddComponent<PlayerWaterCollision>();
        detector.OnCollision.Subscribe([this](float speed) { landings.push_back(speed); });
        Frames(1, 0.0f);
        floating.SetEnabled(false);
    }

    // Holds the kayak at `height` for `seconds`, falling at `fallSpeed`.
    void HoldAt(float height, float seconds, float fallSpeed = 0.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds / kStep + 0.5f); ++frame) {
            kayak->transform().SetPosition({0, height, 0});
            kayak->GetComponent<engine::Rigidbody>()->SetVelocity({0, -fallSpeed, 0});
            Steps(1);
        }
    }

    engine::GameObject* kayak = nullptr;
    std::vector<float> landings;
};

TEST_F(PlayerWaterCollisionTest, AJumpReportsOneLandingWithTheFallingSpeed) {
    HoldAt(0.0f, 1.2f);
    HoldAt(1.0f, 0.8f);
    HoldAt(0.0f, 0.1f, 4.0f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0], 4.0f, 1e-4f);
}

TEST_F(PlayerWaterCollisionTest, ASecondLandingWithinTheIntervalIsNotReported) {
    HoldAt(0.0f, 1.2f);
    HoldAt(1.0f, 0.4f);
    HoldAt(0.0f, 0.2f, 3.0f);
    HoldAt(1.0f, 0.2f);
    HoldAt(0.0f, 1.5f, 3.0f);  // 0.5 s after the first landing, then resting
    EXPECT_EQ(landings.size(), 1u);
    HoldAt(1.0f, 0.3f);
    HoldAt(0.0f, 0.1f, 2.0f);
    EXPECT_EQ(landings.size(), 2u);
}

// At the start the kayak counts as not in the air, and nothing is tested
// during the first interval.
TEST_F(PlayerWaterCollisionTest, NoLandingIsReportedBeforeTheFirstIntervalHasPassed) {
    HoldAt(1.0f, 0.5f);
    HoldAt(0.0f, 1.5f, 3.0f);
    EXPECT_TRUE(landings.empty());
}

}  // namespace
