/*
 * Launches the game and follows the achievement manager and its banner through a progress wipe and
 * restart. Both must come out of it as single objects, with the manager the same one as before.
 */
#include <gtest/gtest.h>

#include "content/ui/AchievementBanner.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/scenes/SceneController.h"
#include "game/services/AchievementManager.h"
#include "game/services/UI_AchievementBanner.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::Object;

class StartupServicesTest : public testsupport::ServicesFixture {};

// Signed in once per process: a progress wipe replaces start-up's object
// but keeps the achievements and their banner.
TEST_F(StartupServicesTest, StartUpSignsInOnceAndKeepsTheManagerAndTheBannerThroughEveryScene) {
    content::MakeAchievementBanner();
    Launch();
    Frames(2);
    ASSERT_EQ(ActiveScene(), "Map");
    // Held so that identity can be compared later; a count of one would also accept a replacement.
    const engine::Ref<AchievementManager> manager = AchievementManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(achievements.IsSignedIn());
    ASSERT_TRUE(Object::FindObjectOfType<UI_AchievementBanner>());

    SceneController::WipeProgressAndRestart();
    // Makes a second banner on purpose: after the frames below only one may be left.
    content::MakeAchievementBanner();
    Frames(3);
    EXPECT_EQ(AchievementManager::Instance(), manager.Get());
    EXPECT_EQ(Object::FindObjectsOfType<AchievementManager>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<UI_AchievementBanner>().size(), 1u);
}

}  // namespace
