#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/ghosts/GhostPrefab.h"
#include "content/kayak/KayakPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/kayak/Player.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/map/MapInitializer.h"
#include "game/progress/LevelLibrary.h"
#include "game/save/SaveKeys.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using engine::GameObject;
using testsupport::TestService;

// A level run of Level 1 chosen on the map, with the real kayak, its
// recorder and the level's ghosts, by a player who has a name.
class LevelEndOnline : public testsupport::SocialFixture {
protected:
    // The simulated length of a frame in seconds; 100 such frames make the two seconds of play in
    // FinishTheLevel.
    static constexpr float kStep = 0.02f;

    // Components and prefabs are registered in the constructor, which runs before SetUp, because
    // SetUp looks both prefabs up by name and dereferences the kayak's.
    LevelEndOnline() {
        content::RegisterAll(engine);
        content::BuildCatalogue(engine.prefabs());
    }

    void SetUp() override {
        // The replay ghost and the boat are static and may hold something from an earlier test in
        // the same process, so they are cleared before any object that could read them exists.
        Replay::Ghost.reset();
        Player::TemporaryBoat = nullptr;
        HaveUser();
        auto& library = GameObject::Create("Levels").AddComponent<LevelLibrary>();
        auto& level = GameObject::Create("Level 1", library.transform()).AddComponent<LevelData>();
        level.Index = 1;
        level.LeaderboardID = "Level_1";
        library.Levels.push_back(level);
        // The level is chosen before the GameManager component is added, so the manager starts
        // with a current level.
        GameManager::SetLevel(level);
        GameObject::Create("GameManager").AddComponent<GameManager>();
        engine::Object::Instantiate(*engine.prefabs().Find(content::kKayakPrefabName), engine::Vector3::zero,
                                    engine::Quaternion::identity);
        GameObject& ghosts = GameObject::Create("Ghosts");
        // The object stays inactive until its prefab is assigned, so GhostInitializer does not
        // become active with an empty m_ghostPrefab.
        ghosts.SetActive(false);
        ghosts.AddComponent<GhostInitializer>().m_ghostPrefab =
            engine.prefabs().Find(content::kGhostPrefabName);
        ghosts.SetActive(true);
        // One frame lets the new objects start before a test calls into them.
        Frames(1, kStep);
    }

    void TearDown() override {
        Replay::Ghost.reset();
        // The level object belongs to this test while the pointer to it is static, so it is
        // cleared to keep the next test from seeing an old level.
        GameManager::CurrentLevel = nullptr;
    }

    // Two seconds of paddling to the finish, and the level's end.
    void FinishTheLevel() {
        GameManager::Instance()->StartGame();
        Frames(100, kStep);
        GameManager::Instance()->OnLevelEnd();
        ASSERT_TRUE(FramesUntilSettled());
    }

    // The best is stored as a time but sent as an integer score, so it goes through the game's own
    // conversion before being compared with a request body.
    static int StoredBest() {
        return Leaderboard::ConvertTimeToScore(Leaderboard::GetPlayerHighscore("Level_1"));
    }
};

TEST_F(LevelEndOnline, AFirstFinishSubmitsTheTimeAndUploadsTheGhost) {
    service.Answer("/leaderboard/put", 200, "{}");
    service.Answer("/ghost/put", 200, R"({"kept":true})");
    FinishTheLevel();

    ASSERT_EQ(service.requestsTo("/leaderboard/put").size(), 1u);
    // The score is taken from the store and not written as a number, because the finishing time
    // comes out of the simulation. The test thus requires that the value sent and the value kept
    // agree.
    EXPECT_EQ(service.requestsTo("/leaderboard/put")[0].body, std::string(R"({"uuid":")") + kUuid +
                                                                  R"(","level":"Level_1","score":)" +
                                                                  std::to_string(StoredBest()) + "}");
    EXPECT_TRUE(Leaderboard::IsSubmittedToServer("Level_1"));

    ASSERT_EQ(service.requestsTo("/ghost/put").size(), 1u);
    std::string problem;
    const std::optional<engine::Json> upload =
        engine::Json::Parse(service.requestsTo("/ghost/put")[0].body, problem);
    ASSERT_TRUE(upload.has_value()) << problem;
    EXPECT_EQ((*upload)["level"].AsString(), "Level_1");
    EXPECT_EQ((*upload)["data"]["LevelID"].AsString(), "Level_1");
    // Comparing with the recorder's own frame count shows that the whole run was uploaded, without
    // fixing how many frames two seconds give.
    EXPECT_EQ((*upload)["data"]["Frames"].size(), GhostRecorder::Instance()->RecordedFrames().size());
}

// The time stays on the device and the stars with it; the next arrival on
// the map sends it. The ghost is not sent again.
TEST_F(LevelEndOnline, WithTheServiceDownTheBestStaysLocalAndTheNextMapArrivalSendsIt) {
    const std::string serviceUrl = QuillSocial::ServiceAddress::Current();
    QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    engine::LogCapture log;
    FinishTheLevel();
    EXPECT_TRUE(Leaderboard::IsValidScore(Leaderboard::GetPlayerHighscore("Level_1")));
    EXPECT_FALSE(Leaderboard::IsSubmittedToServer("Level_1"));
    EXPECT_TRUE(log.Contains("Leaderboard submit failed: Social API unreachable", engine::LogLevel::Error));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);  // the submission and the ghost upload

    QuillSocial::ServiceAddress::Use(serviceUrl);
    // The status probes are scripted before the map exists, so they are answered whenever the
    // arrival asks for them.
    ServiceIsUp();
    service.Answer("/leaderboard/put", 200, "{}");
    GameObject::Create("Map").AddComponent<MapInitializer>();
    // Steps past the map's start delay; the 2 extra frames make up for the cast, which drops any
    // fraction of a frame.
    Frames(static_cast<int>(MapInitializer::kStartDelaySeconds / kStep) + 2, kStep);
    ASSERT_TRUE(FramesUntilSettled());
    EXPECT_TRUE(Leaderboard::IsSubmittedToServer("Level_1"));
    ASSERT_EQ(service.requestsTo("/leaderboard/put").size(), 1u);
    EXPECT_NE(service.requestsTo("/leaderboard/put")[0].body.find(std::to_string(StoredBest())),
              std::string::npos);
    EXPECT_TRUE(service.requestsTo("/ghost/put").empty());
}

}  // namespace
