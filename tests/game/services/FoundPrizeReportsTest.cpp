/*
 * Checks that collecting a hidden helmet or paddle sends one analytics event. The prizes come from
 * the catalogue, and the events are read back from the file the local analytics service writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level_objects/InputCollectible.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"
#include "game/shop/CustomizationLibrary.h"
#include "tests/game/services/AnalyticsFile.h"
#include "tests/support/KayakFixture.h"

namespace {

// The catalogue's hidden prizes, collected in a level scene.
class FoundPrizeReportsTest : public testsupport::KayakFixture {
protected:
    // The time scale is global and outlives the test, so it is set back to normal for the next
    // one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    static InputCollectible& Prize() {
        return engine::GameObject::Create("HiddenPrize").AddComponent<InputCollectible>();
    }
    static const CustomizationLibrary& Library() { return *CustomizationLibrary::Instance(); }
};

TEST_F(FoundPrizeReportsTest, AFoundHelmetOrPaddleIsSentWithTheNameThePlayerSees) {
    const CustomHelmet& helmet = *Library().Helmets[CustomizationLibrary::kFoundItem];
    const CustomPaddle& paddle = *Library().Paddles[CustomizationLibrary::kFoundItem];
    // Each call of Prize makes a new object, so this line and the next set up two prizes, not one
    // with both gifts.
    Prize().m_prizeHelmet = Library().Helmets[CustomizationLibrary::kFoundItem];
    Prize().m_prizePaddle = Library().Paddles[CustomizationLibrary::kFoundItem];
    Frames(1);
    for (InputCollectible* prize : engine::Object::FindObjectsOfType<InputCollectible>()) {
        prize->Collect();
        prize->Collect();  // once collected, a prize gives nothing more
    }
    const std::vector<nlohmann::json> events = testsupport::AnalyticsEvents(folder.path());
    // Four calls of Collect, two for each prize, give two events.
    ASSERT_EQ(events.size(), 2u);
    // With an empty name the comparison below could pass without any name being sent.
    EXPECT_FALSE(helmet.DisplayName.empty());
    // The events are told apart by name, because the order in which the prizes were found is not
    // fixed.
    for (const nlohmann::json& event : events) {
        const bool isHelmet = event["name"] == "HelmetFound";
        EXPECT_TRUE(isHelmet || event["name"] == "PaddleFound") << event.dump();
        EXPECT_EQ(event["parameters"],
                  (nlohmann::json{{"Object", isHelmet ? helmet.DisplayName : paddle.DisplayName}}));
    }
}

}  // namespace
