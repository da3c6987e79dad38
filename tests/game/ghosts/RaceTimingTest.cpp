#include "game/ghosts/RaceTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/TestRiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostFX.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ingame_ui/UI_RaceGap.h"
#include "game/ingame_ui/UI_Split.h"
#include "game/progress/LevelData.h"
#include "game/save/GameSave.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;

constexpr const char* kLevelScene = "Level1";
constexpr const char* kLevelID = "Level_1";

// The test river as level 1 (not the tutorial, which shows less of the
// HUD), with three checkpoints: on the first straight, before the bend and
// on the run-out.
void BuildRiverWithCheckpoints() {
    content::LevelDescription river = content::TestRiver::Description();
    river.index = 1;
    for (const engine::Vector3& at : {engine::Vector3{0.0f, 0.3f, 20.0f}, engine::Vector3{0.0f, 0.3f, 55.0f},
                                      engine::Vector3{18.0f, 0.3f, 100.0f}}) {
        river.checkpoints.push_back({{at, 0.0f}});
    }
    content::LevelBuilder::Build(river);
}

// A copy of `ghost` that reaches every point `seconds` later.
GhostData Later(GhostData ghost, float seconds) {
    for (GhostData::Frame& frame : ghost.Frames) {
        frame.Time += seconds;
    }
    return ghost;
}

class RaceTimingTest : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        ClearReplay();
        engine.scenes().Register(kLevelScene, BuildRiverWithCheckpoints);
        GameObject& holder = GameObject::Create("Level 1");
        engine::Object::DontDestroyOnLoad(holder);
        auto& level = holder.AddComponent<LevelData>();
        level.Index = 1;
        level.LeaderboardID = kLevelID;
        GameManager::SetLevel(level);
    }
    void TearDown() override {
        ClearReplay();
        GameManager::CurrentLevel = nullptr;
    }
    static void ClearReplay() {
        Replay::Ghost.reset();
        Replay::Nick.clear();
        Replay::Rival.reset();
        Replay::OwnBestDropped = false;
    }

    void VisitLevel() {
        engine.scenes().RequestLoad(kLevelScene);
        engine.scenes().LoadPending();
        Steps(1);
    }

    // What the race showed at each physics step: the gap to each ghost.
    struct Race {
        std::vector<std::vector<std::optional<float>>> gaps;  // per step, per ghost
        std::vector<float> times;
    };

    // The autopilot paddles the river to the finish, one physics step a frame.
    Race RaceToTheFinish() {
        Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
        GameManager::Instance()->StartGame();
        Race race;
        for (int step = 0;
             step < 120 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd;
             ++step) {
            Steps(1);
            const RaceTiming& timing = *RaceTiming::Instance();
            std::vector<std::optional<float>>& gaps = race.gaps.emplace_back();
            for (const RaceTiming::GhostGap& ghost : timing.Ghosts()) {
                gaps.push_back(ghost.gap);
            }
            race.times.push_back(timing.RaceTime());
        }
        EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
        return race;
    }

    // A first finish: the own best and its splits are kept.
    void SetOwnBest() {
        VisitLevel();
        RaceToTheFinish();
        ASSERT_TRUE(Replay::Ghost.has_value());
    }

    static double MeanAbsoluteGap(const Race& race, std::size_t ghost) {
        double sum = 0.0;
        int count = 0;
        for (const std::vector<std::optional<float>>& step : race.gaps) {
            if (ghost < step.size() && step[ghost]) {
                sum += std::fabs(*step[ghost]);
                ++count;
            }
        }
        EXPECT_GT(count, 500) << "the gap is known nearly all the way";
        return count > 0 ? sum / count : 1e9;
    }
};

TEST_F(RaceTimingTest, AFirstFinishKeepsTheSplitsOfEveryCheckpointBesideItsGhost) {
    SetOwnBest();
    const std::vector<float>& splits = RaceTiming::Instance()->Splits();
    ASSERT_EQ(splits.size(), 3u);
    EXPECT_GT(splits[0], 0.5f);
    EXPECT_LT(splits[0], splits[1]);
    EXPECT_LT(splits[1], splits[2]);
    EXPECT_LT(splits[2], GameManager::Instance()->Timer());
    EXPECT_EQ(GameSave::GetLevelGhostSplits(kLevelID), splits);
    EXPECT_TRUE(RaceTiming::Instance()->Ghosts().empty());
}

// The autopilot beside its own ghost: the same strokes, the same river.
TEST_F(RaceTimingTest, TheSameRunReplayedShowsNoGapAndTheBestsSplits) {
    SetOwnBest();
    const std::vector<float> best = GameSave::GetLevelGhostSplits(kLevelID);
    VisitLevel();
    const Race race = RaceToTheFinish();
    const RaceTiming& timing = *RaceTiming::Instance();
    ASSERT_EQ(timing.Ghosts().size(), 1u);
    EXPECT_EQ(timing.Ghosts()[0].kind, GhostKind::Own);
    EXPECT_LT(MeanAbsoluteGap(race, 0), 0.05);
    EXPECT_LT(std::fabs(timing.Ghosts()[0].GapMean()), 0.05f);
    ASSERT_EQ(timing.Splits().size(), best.size());
    for (std::size_t i = 0; i < best.size(); ++i) {
        EXPECT_FLOAT_EQ(timing.Splits()[i], best[i]) << i;
        EXPECT_FLOAT_EQ(timing.BestSplits()[i], best[i]) << i;
    }
}

// A chosen ghost one second slower, the own best beside it and a rival
// half a second slower: each races in its own tint, each with its gap.
TEST_F(RaceTimingTest, UpToThreeGhostsRaceEachWithItsOwnGapAndTint) {
    SetOwnBest();
    const GhostData own = *Replay::Ghost;
    Replay::Ghost = Later(own, 1.0f);
    Replay::Nick = "Slowpoke";
    Replay::Rival = RaceGhost{Later(own, 0.5f), "Rita", GhostKind::Rival};
    VisitLevel();
    const std::vector<engine::Ref<GhostPlayback>>& ghosts = GhostInitializer::Instance()->Ghosts();
    ASSERT_EQ(ghosts.size(), 3u);
    const GhostKind kinds[] = {GhostKind::Chosen, GhostKind::Own, GhostKind::Rival};
    const float expectedGaps[] = {-1.0f, 0.0f, -0.5f};
    std::vector<float> reds;
    for (std::size_t i = 0; i < ghosts.size(); ++i) {
        EXPECT_EQ(ghosts[i]->Kind(), kinds[i]);
        EXPECT_EQ(ghosts[i]->GetComponent<GhostFX>()->m_tint->r,
                  GhostInitializer::Instance()->TintOf(kinds[i]).r);
    }
    const Race race = RaceToTheFinish();
    int checked = 0;
    // From two seconds in, so that the slower ghosts have left the start,
    // to the own best's last frame, a moment before the finish.
    const float lastFrame = own.Frames.back().Time;
    for (std::size_t step = 0; step < race.gaps.size(); ++step) {
        if (race.times[step] < 2.0f || race.times[step] > lastFrame) {
            continue;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(race.gaps[step][i].has_value()) << "step " << step << ", ghost " << i;
            EXPECT_NEAR(*race.gaps[step][i], expectedGaps[i], 0.1f) << "step " << step << ", ghost " << i;
        }
        ++checked;
    }
    EXPECT_GT(checked, 500);
    const RaceTiming& timing = *RaceTiming::Instance();
    EXPECT_NEAR(timing.Ghosts()[0].GapMean(), -1.0f, 0.05f);
    EXPECT_EQ(timing.Ghosts()[0].nick, "Slowpoke");
    EXPECT_EQ(timing.Ghosts()[2].nick, "Rita");
}

TEST_F(RaceTimingTest, TheRivalSettingAndADroppedOwnBestLeaveThoseGhostsOut) {
    SetOwnBest();
    const GhostData own = *Replay::Ghost;
    Replay::Rival = RaceGhost{Later(own, 0.5f), "Rita", GhostKind::Rival};
    struct Case {
        bool rivalOn;
        bool ownDropped;
        std::vector<GhostKind> racing;
    };
    const Case cases[] = {{true, false, {GhostKind::Own, GhostKind::Rival}},
                          {false, false, {GhostKind::Own}},
                          {true, true, {GhostKind::Rival}},
                          {false, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rivalOn) + std::to_string(c.ownDropped));
        Replay::Ghost.reset();
        GameSave::SetRivalGhostEnabled(c.rivalOn);
        Replay::OwnBestDropped = c.ownDropped;
        VisitLevel();
        std::vector<GhostKind> racing;
        for (const engine::Ref<GhostPlayback>& ghost : GhostInitializer::Instance()->Ghosts()) {
            racing.push_back(ghost->Kind());
        }
        EXPECT_EQ(racing, c.racing);
    }
}

// The HUD under the clock: the gap ten times a second, and each
// checkpoint's split against the best for two seconds.
TEST_F(RaceTimingTest, TheHudShowsTheGapAndEachSplitForTwoSeconds) {
    SetOwnBest();
    Replay::Ghost = Later(*Replay::Ghost, 1.0f);
    VisitLevel();
    const UI_RaceGap* gap = engine::Object::FindObjectOfType<UI_RaceGap>(true);
    const UI_Split* split = engine::Object::FindObjectOfType<UI_Split>(true);
    ASSERT_NE(gap, nullptr);
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(gap->m_badge->activeSelf()) << "before the race";
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
    GameManager::Instance()->StartGame();
    const float firstCheckpoint = GameSave::GetLevelGhostSplits(kLevelID)[0];
    while (RaceTiming::Instance()->RaceTime() < firstCheckpoint + 0.1f) {
        Steps(1);
    }
    EXPECT_TRUE(gap->m_badge->activeSelf());
    EXPECT_EQ(gap->m_text->text(), "-1.00");
    EXPECT_TRUE(split->m_badge->activeSelf());
    EXPECT_EQ(split->m_gap->text(), "0.00") << "the own best's splits: the same strokes";
    EXPECT_EQ(split->m_caption->text().rfind("Checkpoint 1", 0), 0u) << split->m_caption->text();
    Steps(static_cast<int>(RaceTiming::kSplitShownSeconds / kStep) + 2);
    EXPECT_FALSE(split->m_badge->activeSelf()) << "two seconds later";
}

// A best recording (from an old save, without splits) that backs up the
// river, wanders off it and never gets past the second checkpoint: the gap
// moves smoothly and stops where the recording ends, the checkpoints it
// never passed have no best split, and nothing breaks.
TEST_F(RaceTimingTest, ABrokenGhostShowsNoLeapOfTheGapAndNoneBeyondItsEnd) {
    SetOwnBest();
    GhostData broken = *Replay::Ghost;
    for (GhostData::Frame& frame : broken.Frames) {
        if (frame.Time > 3.0f && frame.Time < 4.0f) {
            frame.Position.z -= 15.0f;
        } else if (frame.Time > 6.0f && frame.Time < 7.0f) {
            frame.Position.x += 200.0f;
        }
    }
    std::erase_if(broken.Frames, [](const GhostData::Frame& frame) { return frame.Position.z > 50.0f; });
    GameSave::SaveLevelGhost(broken);
    GameSave::SaveLevelGhostSplits(kLevelID, {});
    Replay::Ghost.reset();
    VisitLevel();
    const Race race = RaceToTheFinish();
    std::optional<float> previous;
    bool endedBeforeTheFinish = false;
    for (const std::vector<std::optional<float>>& step : race.gaps) {
        ASSERT_EQ(step.size(), 1u);
        if (previous && step[0]) {
            EXPECT_LE(std::fabs(*step[0] - *previous), RaceTiming::kGapChangePerSecond * kStep + 1e-4f);
        }
        endedBeforeTheFinish = endedBeforeTheFinish || (previous && !step[0]);
        previous = step[0];
    }
    EXPECT_TRUE(endedBeforeTheFinish);
    EXPECT_FALSE(race.gaps.back()[0].has_value());
    const std::vector<float>& best = RaceTiming::Instance()->BestSplits();
    ASSERT_EQ(best.size(), 3u);
    EXPECT_GT(best[0], 0.0f);
    EXPECT_LT(best[1], 0.0f);
    EXPECT_LT(best[2], 0.0f);
}

}  // namespace
