/*
 * Checks which achievements the game reports and when. The manager signs in to a local service as
 * it starts; level finishes and other deeds then go through Achievements to that service, which
 * records what it received, what it stored and how often its screen was shown. A service that
 * refuses the sign-in shows that reports made while signed out are dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/LocalAchievements.h"
#include "game/progress/LevelData.h"
#include "game/services/AchievementIDs.h"
#include "game/services/AchievementManager.h"
#include "game/services/Achievements.h"
#include "tests/game/services/ServiceInstall.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::LocalAchievements;
using ID = AchievementIDs::ID;

const std::string& Id(ID id) {
    return AchievementIDs::GetPlatformSpecificID(id);
}

// The achievement manager on its own object, started, with a local service
// of the mode asked for.
class AchievementsTest : public testsupport::GameFixture {
protected:
    // The service has to be installed before the frame in which the manager starts, since that is
    // when it signs in.
    void StartManager(LocalAchievements::Mode mode = LocalAchievements::Mode::SignsIn) {
        service.emplace(mode);
        installed.emplace(*service);
        GameObject::Create("AchievementManager").AddComponent<AchievementManager>();
        Frames(1);
    }

    // Reports a finish directly, without a race; only the level's index is filled in.
    static void Finish(int index) {
        LevelData& level = GameObject::Create("Level").AddComponent<LevelData>();
        level.Index = index;
        Achievements::OnLevelFinished(level);
    }

    // Destroyed before the service it names.
    std::optional<LocalAchievements> service;
    // Members are destroyed in reverse order, so this one has to stay declared after the service.
    std::optional<testsupport::ServiceInstall<engine::AchievementService>> installed;
};

TEST(AchievementIDsTest, EachAchievementHasItsPlatformIdInTheEnumsOrder) {
    const std::vector<std::string> expected = {
        "com.quillbrook.friendly",       "com.quillbrook.celebrity",  "com.quillbrook.gettingstarted",
        "com.quillbrook.junglefever",    "com.quillbrook.frostbites", "com.quillbrook.rockyroads",
        "com.quillbrook.playwithbobbin", "com.quillbrook.shantyman",
    };
    // Comparing the whole table fixes the order too: an ID moved to another place would belong to
    // another achievement.
    ASSERT_EQ(std::vector<std::string>(AchievementIDs::IDs().begin(), AchievementIDs::IDs().end()), expected);
    EXPECT_EQ(Id(ID::Shantyman), "com.quillbrook.shantyman");
    EXPECT_EQ(AchievementIDs::FromPlatformID("com.quillbrook.frostbites"), ID::FrostBites);
    EXPECT_EQ(AchievementIDs::FromPlatformID("com.quillbrook.unknown"), std::nullopt);
}

TEST_F(AchievementsTest, TheManagerSignsInWhenItStartsAndSaysHowItWent) {
    struct Case {
        LocalAchievements::Mode mode;
        const char* line;
        bool signedIn;
    };
    for (const Case& c : {Case{LocalAchievements::Mode::SignsIn, "Authentication successful", true},
                          Case{LocalAchievements::Mode::Refuses, "Authentication failed", false}}) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        // StartManager replaces the service, so the installation that names the old one has to go
        // first.
        installed.reset();
        StartManager(c.mode);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(service->IsSignedIn(), c.signedIn);
        // The first manager is removed and a frame passes, so that the second round starts with a
        // manager of its own.
        engine::Object::Destroy(AchievementManager::Instance()->gameObject());
        Frames(1);
    }
}

// Every finish of these levels is reported: the service ignores repeats.
TEST_F(AchievementsTest, FinishingLevelsOneFiveTenAndFifteenReportsTheirAchievementEveryTime) {
    StartManager();
    engine::LogCapture log;
    // The neighbours 0, 2, 9, 11, 14 and 16 show that only the exact indices count, and the second
    // 5 that a repeat is sent again.
    for (int index : {0, 1, 2, 5, 5, 9, 10, 11, 14, 15, 16}) {
        Finish(index);
    }
    EXPECT_EQ(service->Received(),
              (std::vector<std::string>{Id(ID::GettingStarted), Id(ID::JungleFever), Id(ID::JungleFever),
                                        Id(ID::FrostBites), Id(ID::RockyRoads)}));
    EXPECT_TRUE(log.Contains("Reported achievement: com.quillbrook.junglefever with progress: 100"));
    // Five reports leave four stored, because the repeated one adds nothing.
    EXPECT_EQ(service->Stored().size(), 4u);
}

TEST_F(AchievementsTest, TheOtherReportsUnlockTheirAchievement) {
    StartManager();
    Achievements::OnMenuSongListened();
    Achievements::OnBobbinPlay();
    Achievements::OnAddFriend();
    Achievements::OnAddFriend();
    EXPECT_EQ(service->Received(), (std::vector<std::string>{Id(ID::Shantyman), Id(ID::PlayWithBobbin),
                                                             Id(ID::Friendly), Id(ID::Friendly)}));
    // Each call counts a friend and reports again, even though the achievement has already been
    // sent.
    EXPECT_EQ(store().GetInt("FriendCount", 0), 2);
}

// Nothing is kept for later: signing in afterwards brings no report.
TEST_F(AchievementsTest, SignedOutNothingIsSentNothingIsQueuedAndNoScreenOpens) {
    StartManager(LocalAchievements::Mode::Refuses);
    engine::LogCapture log;
    Finish(5);
    Achievements::OnMenuSongListened();
    AchievementManager::ShowAchievementsUI();
    EXPECT_TRUE(service->Received().empty());
    EXPECT_EQ(service->ScreensShown(), 0);
    // A report that is sent logs a line with this word, so its absence shows that none was even
    // attempted.
    EXPECT_FALSE(log.Contains("achievement"));

    LocalAchievements later;
    // A second service takes the place of the refusing one and is signed in; ten frames give any
    // held-back report time to arrive.
    testsupport::ServiceInstall<engine::AchievementService> signedInNow(later);
    later.SignIn([](bool) {});
    Frames(10);
    EXPECT_TRUE(later.Received().empty());
    AchievementManager::ShowAchievementsUI();
    // The same call now opens the screen, so it was the missing sign-in that kept it shut before.
    EXPECT_EQ(later.ScreensShown(), 1);
}

}  // namespace
