/*
 * Drives the ghost recorder on a spawned kayak and checks what it samples, when a finished run
 * replaces the stored ghost, and what is handed on to the next race. A typical case picks a level,
 * puts a best time or an older ghost in the save, races for one second and calls StopRecord. The
 * outcome is then read from three places: the recorder's own frames, the saved level ghost and the
 * static Replay fields. StartRecord has to come before the steps that are to be sampled, and the
 * level before the run ends.
 */
#include "game/ghosts/GhostRecorder.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/flow/CheckpointManager.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostPaddle.h"
#include "game/progress/ContinueCheckpoint.h"
#include "game/progress/LevelData.h"
#include "game/save/SaveKeys.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Quarter-second frames add up exactly, so the run's timer can equal a
// stored best to the bit.
constexpr float kQuarter = 0.25f;

class GhostRecorderTest : public testsupport::KayakFixture {
protected:
    // Replay and CurrentLevel are static and outlive a test, so they are set afresh here. The nick
    // "Someone" is a marker: a kept run clears it, a run that is not kept leaves it standing.
    void SetUp() override {
        Replay::Ghost.reset();
        Replay::Nick = "Someone";
        GameManager::CurrentLevel = nullptr;
        SpawnKayak({1.0f, 0.5f, 2.0f});
    }

    void TearDown() override {
        Replay::Ghost.reset();
        Replay::Nick.clear();
    }

    GhostRecorder& Recorder() { return *GhostRecorder::Instance(); }

    // The ID "Level_3" is also the key for the best time and the ghost in the helpers below, so
    // they must change together.
    static void ChooseLevel3() {
        auto& level = GameObject::Create("Level 3").AddComponent<LevelData>();
        level.Index = 3;
        level.LeaderboardID = "Level_3";
        GameManager::SetLevel(level);
    }

    void StoreBest(int hundredths) { store().SetInt(SaveKeys::Highscore("Level_3"), hundredths); }

    // The boat "Log" differs from the "Kayak_Yellow" a new run stores, so the name alone tells
    // which ghost survived.
    static void StoreOlderGhost() {
        GhostData older;
        older.LevelID = "Level_3";
        older.Boat = "Log";
        older.Frames.resize(2);
        GameSave::SaveLevelGhost(older);
    }

    // The race starts and the recorder with it, as the level run does.
    void RaceForOneSecond() {
        Race();
        Recorder().StartRecord();
        Frames(4, kQuarter);
        // Four frames of 0.25 s give exactly 1.0, hence the exact comparison. A failed ASSERT
        // leaves just this helper, and the calling test carries on.
        ASSERT_EQ(GameManager::Instance()->Timer(), 1.0f);
    }

    std::string StoredGhostBoat() {
        const std::optional<GhostData> stored = GameSave::GetLevelGhost("Level_3");
        return stored ? stored->Boat : "none";
    }
};

TEST_F(GhostRecorderTest, SitsOnTheKayakAndFollowsItsMarkedPaddle) {
    Player& kayak = *Player::Instance();
    GhostPaddle* paddle = kayak.GetComponentInChildren<GhostPaddle>(true);
    ASSERT_NE(paddle, nullptr);
    EXPECT_EQ(&Recorder().gameObject(), &kayak.gameObject());
    EXPECT_EQ(paddle->name(), "PaddleNode");

    Recorder().StartRecord();
    Steps(5);
    EXPECT_TRUE(Recorder().RecordedFrames().empty());  // five steps stay just below 0.1 s
    // Turned after five steps, before the first sample falls due on the sixth, so frame 0 must
    // already hold this rotation.
    const Quaternion paddleTurn = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    paddle->transform().SetRotation(paddleTurn);
    const Vector3 kayakAt = kayak.transform().position();
    const Quaternion kayakTurn = kayak.transform().rotation();
    // With the five before, 18 steps of 0.02 s: a sample every sixth step gives three, at 0.12,
    // 0.24 and 0.36 s.
    Steps(13);

    const std::vector<GhostData::Frame>& frames = Recorder().RecordedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[0].Time, 0.12f, 1e-6f);
    EXPECT_NEAR(frames[1].Time, 0.24f, 1e-6f);
    EXPECT_NEAR(frames[2].Time, 0.36f, 1e-6f);
    EXPECT_LT(Vector3::Distance(frames[0].Position, kayakAt), 1e-5f);
    EXPECT_LT(Quaternion::Angle(frames[0].BoatRotation, kayakTurn), 0.1f);
    EXPECT_LT(Quaternion::Angle(frames[0].PaddleRotation, paddleTurn), 0.1f);
}

TEST_F(GhostRecorderTest, AFirstFinishIsKeptAndRacedNext) {
    ChooseLevel3();
    RaceForOneSecond();

    Recorder().StopRecord();

    const std::vector<GhostData::Frame>& recorded = Recorder().RecordedFrames();
    ASSERT_FALSE(recorded.empty());
    const std::optional<GhostData> stored = GameSave::GetLevelGhost("Level_3");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Boat, "Kayak_Yellow");
    ASSERT_EQ(stored->Frames.size(), recorded.size());
    // Exact equality: time and position must come back from the store without rounding.
    EXPECT_EQ(stored->Frames.back().Time, recorded.back().Time);
    EXPECT_EQ(stored->Frames.back().Position, recorded.back().Position);
    ASSERT_TRUE(Replay::Ghost.has_value());
    EXPECT_EQ(Replay::Ghost->Frames.size(), recorded.size());
    EXPECT_EQ(Replay::Ghost->Helmet, "");  // as read back from the store
    EXPECT_EQ(Replay::Nick, "");
    EXPECT_FALSE(Recorder().IsRecording());
}

struct StoredBest {
    int hundredths;
    bool kept;
};

class GhostRecorderBest : public GhostRecorderTest, public testing::WithParamInterface<StoredBest> {};

// Against a run of 1.00 s, a best of 101 hundredths is beaten and the ghost replaced; 100 is a tie
// and 99 is faster, so "Log" stays and Replay::Ghost remains empty.
TEST_P(GhostRecorderBest, KeepsOnlyAStrictlyFasterRun) {
    ChooseLevel3();
    StoreBest(GetParam().hundredths);
    StoreOlderGhost();
    RaceForOneSecond();

    Recorder().StopRecord();

    EXPECT_EQ(StoredGhostBoat(), GetParam().kept ? "Kayak_Yellow" : "Log");
    EXPECT_EQ(Replay::Ghost.has_value(), GetParam().kept);
    EXPECT_FALSE(Recorder().IsRecording());
}

// The run takes exactly 1.00 s.
INSTANTIATE_TEST_SUITE_P(Cases, GhostRecorderBest,
                         testing::Values(StoredBest{101, true}, StoredBest{100, false},
                                         StoredBest{99, false}));

// No best time or ghost is stored, so this finish would be kept as a first one if it were not for
// the continue.
TEST_F(GhostRecorderTest, ARunAfterAContinueIsNeverKept) {
    ChooseLevel3();
    GameObject& checkpoints = GameObject::Create("Checkpoints");
    checkpoints.AddComponent<CheckpointManager>();
    GameObject& checkpoint = GameObject::Create("A", checkpoints.transform());
    GameObject& node = GameObject::Create("A node", checkpoint.transform());
    checkpoint.AddComponent<ContinueCheckpoint>().CheckpointNode = node.transform();
    RaceForOneSecond();
    ASSERT_TRUE(CheckpointManager::Instance()->OnContinue());
    // The race starts again without a new StartRecord, so the recording begun before the continue
    // is the one being stopped.
    Race();
    Frames(2, kQuarter);

    Recorder().StopRecord();

    EXPECT_EQ(StoredGhostBoat(), "none");
    EXPECT_FALSE(Replay::Ghost.has_value());
    EXPECT_EQ(Replay::Nick, "Someone");
}

TEST_F(GhostRecorderTest, WithoutALevelFromTheMapItRecordsButKeepsNothing) {
    RaceForOneSecond();

    Recorder().StopRecord();
    const size_t framesAtTheEnd = Recorder().RecordedFrames().size();
    // Six steps make 0.12 s, one sampling interval, which accounts for the single extra frame
    // expected below.
    Steps(6);

    EXPECT_EQ(StoredGhostBoat(), "none");
    EXPECT_FALSE(Replay::Ghost.has_value());
    EXPECT_GT(framesAtTheEnd, 0u);
    EXPECT_EQ(Recorder().RecordedFrames().size(), framesAtTheEnd + 1);  // sampling goes on
}

// Nothing in the game stores a current helmet or paddle, so even a player
// who found the golden ones is raced as wearing the first of each.
TEST_F(GhostRecorderTest, NamesTheFirstHelmetAndPaddleUnlessOthersAreStored) {
    const CustomizationLibrary& library = *CustomizationLibrary::Instance();
    const CustomHelmet& found = *library.Helmets[CustomizationLibrary::kFoundItem];
    // Owning the found items must not change the names: the ghost still gets entry 0 of each list,
    // while the boat follows its stored name.
    GameSave::SaveOwnedHelmet(found);
    GameSave::SaveOwnedPaddle(*library.Paddles[CustomizationLibrary::kFoundItem]);
    store().SetString(SaveKeys::CurrentBoat, "Rubber_Duck");

    Recorder().StartRecord();
    EXPECT_EQ(Recorder().Ghost().Boat, "Rubber_Duck");
    EXPECT_EQ(Recorder().Ghost().Helmet, library.Helmets[0]->Name());
    EXPECT_EQ(Recorder().Ghost().Paddle, library.Paddles[0]->Name());

    GameSave::SetCurrentHelmet(found);
    // Recording starts anew so that the ghost is named after the choice was stored.
    Recorder().StartRecord();
    EXPECT_EQ(Recorder().Ghost().Helmet, found.Name());
}

}  // namespace
