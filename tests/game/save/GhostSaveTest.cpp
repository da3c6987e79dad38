/*
 * Checks that a ghost survives the trip through the store, and what is read when the store holds
 * only part of one. A save spreads the frames over parallel arrays for times, positions and the
 * two rotations, with the boat's name under a key of its own, and a read joins them into frames
 * again. The boat's key decides whether there is a ghost, the arrays how many frames it has.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ghost_data/GhostData.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Up to the float error of turning angles into a rotation and back.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected) {
    // Each angle is compared as a plain number without wrapping round, so 359.9999 and 0 would
    // count as different.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class GhostSaveTest : public testsupport::GameFixture {
protected:
    static GhostData ThreeFrameGhost() {
        GhostData ghost;
        ghost.LevelID = "Level_3";
        ghost.Boat = "Rubber_Duck";
        ghost.Helmet = "Golden";
        ghost.Paddle = "Golden";
        for (int i = 1; i <= 3; ++i) {
            GhostData::Frame& frame = ghost.Frames.emplace_back();
            // The values have more digits than a short decimal text would keep, and the factor i
            // makes the frames differ, so a swapped or repeated frame shows.
            frame.Time = 0.12345679f * static_cast<float>(i);
            frame.Position = {1.0f / 3.0f * static_cast<float>(i), -0.0012345f,
                              100.000015f * static_cast<float>(i)};
            frame.BoatRotation = Quaternion::Euler(12.345678f, -10.0f * static_cast<float>(i), 0.5f);
            frame.PaddleRotation = Quaternion::Euler(-30.0f, 123.456f, 77.7f * static_cast<float>(i));
        }
        return ghost;
    }

    // Writes the arrays straight to the store, past SaveLevelGhost, so that their lengths can
    // disagree. Both rotation arrays get the length `angles`, and the boat's key is written as
    // well, so a ghost exists whatever the lengths.
    void StoreArraysOfLengths(size_t times, size_t positions, size_t angles) {
        store().SetFloatArray(SaveKeys::GhostTime("Level_3"), std::vector<float>(times, 1.0f));
        store().SetVector3Array(SaveKeys::GhostPosition("Level_3"), std::vector<Vector3>(positions));
        store().SetVector3Array(SaveKeys::GhostBoatRotation("Level_3"), std::vector<Vector3>(angles));
        store().SetVector3Array(SaveKeys::GhostPaddleRotation("Level_3"), std::vector<Vector3>(angles));
        store().SetString(SaveKeys::GhostBoat("Level_3"), "Log");
    }
};

TEST_F(GhostSaveTest, ComesBackAtFullPrecisionWithoutHelmetOrPaddle) {
    const GhostData saved = ThreeFrameGhost();

    GameSave::SaveLevelGhost(saved);
    const std::optional<GhostData> read = GameSave::GetLevelGhost("Level_3");

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->LevelID, "Level_3");
    EXPECT_EQ(read->Boat, "Rubber_Duck");
    // The saved ghost wore a golden helmet and held a golden paddle; neither is stored, so both
    // come back empty.
    EXPECT_EQ(read->Helmet, "");
    EXPECT_EQ(read->Paddle, "");
    ASSERT_EQ(read->Frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Times and positions must return exactly; only the rotations, which pass through angles,
        // are allowed an error.
        EXPECT_EQ(read->Frames[i].Time, saved.Frames[i].Time);
        EXPECT_EQ(read->Frames[i].Position, saved.Frames[i].Position);
        ExpectSameAngles(read->Frames[i].BoatRotationEuler(), saved.Frames[i].BoatRotationEuler());
        ExpectSameAngles(read->Frames[i].PaddleRotationEuler(), saved.Frames[i].PaddleRotationEuler());
    }
    EXPECT_EQ(store().GetString(SaveKeys::GhostBoat("Level_3")), "Rubber_Duck");
    EXPECT_EQ(store().GetFloatArray(SaveKeys::GhostTime("Level_3")).size(), 3u);
}

TEST_F(GhostSaveTest, ASecondSaveReplacesTheFirst) {
    GameSave::SaveLevelGhost(ThreeFrameGhost());
    GhostData shorter = ThreeFrameGhost();
    shorter.Boat = "Log";
    // One frame against the three saved first, so anything left over from the longer ghost would
    // show in the count.
    shorter.Frames.resize(1);

    GameSave::SaveLevelGhost(shorter);

    const std::optional<GhostData> read = GameSave::GetLevelGhost("Level_3");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Boat, "Log");
    EXPECT_EQ(read->Frames.size(), 1u);
}

TEST_F(GhostSaveTest, OnlyTheBoatKeyTellsWhetherALevelHasAGhost) {
    EXPECT_FALSE(GameSave::GetLevelGhost("Level_3").has_value());  // a fresh installation has none

    StoreArraysOfLengths(2, 2, 2);
    // The arrays still hold two entries each, but without the boat's key they are no ghost.
    store().DeleteKey(SaveKeys::GhostBoat("Level_3"));
    EXPECT_FALSE(GameSave::GetLevelGhost("Level_3").has_value());

    // The reverse case: a boat without arrays is a ghost with no frames, so whoever reads one must
    // be ready for an empty list.
    store().SetString(SaveKeys::GhostBoat("Level_4"), "Log");
    const std::optional<GhostData> boatOnly = GameSave::GetLevelGhost("Level_4");
    ASSERT_TRUE(boatOnly.has_value());
    EXPECT_EQ(boatOnly->Boat, "Log");
    EXPECT_TRUE(boatOnly->Frames.empty());
}

// Under a key of their own, so the five ghost keys (and older saves without
// splits) stay as they are.
TEST_F(GhostSaveTest, TheBestRunsSplitsAreKeptBesideItsGhostUnderAKeyOfTheirOwn) {
    EXPECT_TRUE(GameSave::GetLevelGhostSplits("Level_3").empty());
    // The negative split has to come back unchanged and in its place, like the others.
    const std::vector<float> splits{3.125f, -1.0f, 17.5f};
    GameSave::SaveLevelGhostSplits("Level_3", splits);
    EXPECT_EQ(GameSave::GetLevelGhostSplits("Level_3"), splits);
    // The key is spelled out here, so a change to its text fails the test instead of losing stored
    // splits.
    EXPECT_EQ(store().GetFloatArray("Level_3GhostSplits"), splits);
    EXPECT_FALSE(GameSave::GetLevelGhost("Level_3").has_value()) << "splits alone are no ghost";
    EXPECT_TRUE(GameSave::GetLevelGhostSplits("Level_4").empty());
}

// The lengths to store, then the frames and the warning expected from them; `angles` stands for
// both rotation arrays.
struct ArrayLengths {
    size_t times;
    size_t positions;
    size_t angles;
    size_t frames;
    bool warned;
};

class GhostSaveLengths : public GhostSaveTest, public testing::WithParamInterface<ArrayLengths> {};

// They are always written together; a damaged file must still never be read
// past the end of any array.
TEST_P(GhostSaveLengths, ReadsOneFramePerPositionThatEveryArrayHolds) {
    const ArrayLengths& c = GetParam();
    StoreArraysOfLengths(c.times, c.positions, c.angles);
    engine::LogCapture log;

    const std::optional<GhostData> read = GameSave::GetLevelGhost("Level_3");

    ASSERT_TRUE(read.has_value());
    // The shortest array sets the count: 5 times, 3 positions and 4 angles give 3 frames.
    EXPECT_EQ(read->Frames.size(), c.frames);
    // Only an array shorter than the positions brings the warning. Surplus entries, as with 5
    // times for 3 positions, are dropped without one, while 2 times for 3 positions warn.
    EXPECT_EQ(log.Contains("The stored ghost of Level_3 has", engine::LogLevel::Warning), c.warned);
}

// The last case has positions but no angles: the ghost is still there, with no frames and a
// warning.
INSTANTIATE_TEST_SUITE_P(Cases, GhostSaveLengths,
                         testing::Values(ArrayLengths{3, 3, 3, 3, false}, ArrayLengths{5, 3, 4, 3, false},
                                         ArrayLengths{2, 3, 3, 2, true}, ArrayLengths{3, 3, 1, 1, true},
                                         ArrayLengths{3, 3, 0, 0, true}));

}  // namespace
