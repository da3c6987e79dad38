#include <gtest/gtest.h>

#include <optional>

#include "content/ghosts/GhostPrefab.h"
#include "engine/core/GameObject.h"
#include "game/flow/CheckpointManager.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/save/GameSave.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;

// Level 1 chosen on the map, the real kayak with its recorder, and the
// level's ghost initializer.
class GameManagerGhostsTest : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        Replay::Ghost.reset();
        auto& level = GameObject::Create("Level 1").AddComponent<LevelData>();
        level.Index = 1;
        level.LeaderboardID = "Level_1";
        GameManager::SetLevel(level);
        SpawnKayak();
    }

    void TearDown() override {
        Replay::Ghost.reset();
        GameManager::CurrentLevel = nullptr;
    }

    // Wakes after the kayak, as in a level scene, so that it can place the
    // ghost of Replay::Ghost beside it.
    void CreateGhostInitializer() {
        GameObject& holder = GameObject::Create("Ghosts");
        holder.SetActive(false);
        holder.AddComponent<GhostInitializer>().m_ghostPrefab =
            engine.prefabs().Find(content::kGhostPrefabName);
        holder.SetActive(true);
    }

    static GameManager& Run() { return *GameManager::Instance(); }
};

TEST_F(GameManagerGhostsTest, TheFirstFinishKeepsTheGhostAsWellAsTheTime) {
    CreateGhostInitializer();
    Race();
    Steps(100);
    Run().OnLevelEnd();

    // Had the time been saved first, the recorder would have found the run
    // no faster than itself and kept no ghost.
    const std::optional<GhostData> ghost = GameSave::GetLevelGhost("Level_1");
    ASSERT_TRUE(ghost.has_value());
    EXPECT_EQ(ghost->Frames.size(), GhostRecorder::Instance()->RecordedFrames().size());
    EXPECT_FALSE(ghost->Frames.empty());
    EXPECT_EQ(Leaderboard::GetPlayerHighscore("Level_1"),
              Leaderboard::ConvertScoreToTime(Leaderboard::ConvertTimeToScore(Run().Timer())));
}

// With a continue used in the scene, the start leaves the ghosts and the recorder as they are.
class GhostsAtTheStart : public GameManagerGhostsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GhostsAtTheStart, MoveAndRecordOnlyWithoutAContinue) {
    const bool continueUsed = GetParam();
    GameObject::Create("Checkpoints").AddComponent<CheckpointManager>().ContinueUsed = continueUsed;
    GhostData earlier;
    earlier.LevelID = "Level_1";
    earlier.Frames.resize(2);
    earlier.Frames[1].Time = 1.0f;
    Replay::Ghost = earlier;
    CreateGhostInitializer();
    ASSERT_EQ(GhostInitializer::Instance()->Ghosts().size(), 1u);

    Race();
    EXPECT_EQ(GhostInitializer::Instance()->Ghosts().front()->IsPlaying(), !continueUsed);
    EXPECT_EQ(GhostRecorder::Instance()->IsRecording(), !continueUsed);
}

INSTANTIATE_TEST_SUITE_P(ContinueUsed, GhostsAtTheStart, ::testing::Bool());

}  // namespace
