#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "tests/support/PngScreenshot.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The real game, run twice on one data folder: the first run's best time
// and ghost are what the second run races.
class KayakGhostRun : public ::testing::Test {
protected:
    testsupport::ProgramOutcome PlayLevel1() {
        return testsupport::RunProgram(
            KAYAK_PATH,
            {"--headless", "--data-dir", dataDir.string(), "--level", "1", "--autopilot", "--seed", "7"},
            folder.path());
    }

    static engine::Json Report(const testsupport::ProgramOutcome& run) {
        std::string error;
        std::optional<engine::Json> line = engine::Json::Parse(run.out, error);
        EXPECT_TRUE(line.has_value()) << error << " in '" << run.out << "'";
        return line.value_or(engine::Json());
    }

    testsupport::TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
};

TEST_F(KayakGhostRun, TheSecondRunRacesTheFirstRunsGhostAndTheGhostCoversTheKayak) {
    const testsupport::ProgramOutcome first = PlayLevel1();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const engine::Json firstReport = Report(first);
    EXPECT_FALSE(firstReport["ghost"].AsBool(true)) << "nothing to race on a first visit";
    {
        const engine::Store store(engine::DataFolder::SettingsFile(dataDir));
        EXPECT_NEAR(store.GetInt("HighscoreLevel_1", -1) / 100.0f, firstReport["time"].AsFloat(), 0.011f);
        EXPECT_EQ(store.GetInt("LevelCompleted1"), 1);
        const size_t frames = store.GetFloatArray("Level_1GhostTime").size();
        EXPECT_GT(frames, 100u);
        for (const char* key :
             {"Level_1GhostPosition", "Level_1GhostBoatRotation", "Level_1GhostPaddleRotation"}) {
            EXPECT_EQ(store.GetVector3Array(key).size(), frames) << key;
        }
        EXPECT_EQ(store.GetString("Level_1GhostBoat"), "Kayak_Yellow");
    }

    const testsupport::ProgramOutcome second = PlayLevel1();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_THAT(second.err, ::testing::Not(HasSubstr("[error]")));
    const engine::Json report = Report(second);
    EXPECT_TRUE(report["ghost"].AsBool());
    EXPECT_FLOAT_EQ(report["time"].AsFloat(), firstReport["time"].AsFloat()) << "the same run again";
    EXPECT_GT(report["ghostDistanceMax"].AsFloat(), 0.0f);
    EXPECT_LT(report["ghostDistanceMax"].AsFloat(), 0.5f) << second.out;
    // Beside its own ghost the kayak is never ahead or behind.
    ASSERT_EQ(report["ghosts"].size(), 1u) << second.out;
    EXPECT_EQ(report["ghosts"][0]["kind"].AsString(), "own");
    EXPECT_LT(std::fabs(report["ghosts"][0]["gapMean"].AsFloat()), 0.05f) << second.out;
    EXPECT_EQ(firstReport["ghosts"].size(), 0u) << first.out;
}

// A stored ghost of level 1, faster than the autopilot, keeping left of
// the kayak's line: a few metres ahead of it four seconds in, far enough to
// be seen.
void StoreGhostBesideTheKayak(const std::filesystem::path& dataDir) {
    engine::DataFolder::Prepare(dataDir);
    engine::Store store(engine::DataFolder::SettingsFile(dataDir));
    store.SetInt("Version", 2);
    std::vector<float> times;
    std::vector<engine::Vector3> positions;
    for (int i = 1; i <= 300; ++i) {
        times.push_back(0.12f * static_cast<float>(i));
        positions.push_back({-0.5f, 0.1f, 7.0f * times.back()});
    }
    const std::vector<engine::Vector3> level(times.size(), engine::Vector3::zero);
    store.SetFloatArray("Level_1GhostTime", times);
    store.SetVector3Array("Level_1GhostPosition", positions);
    store.SetVector3Array("Level_1GhostBoatRotation", level);
    store.SetVector3Array("Level_1GhostPaddleRotation", level);
    store.SetString("Level_1GhostBoat", "Kayak_Yellow");
}

// Four seconds into the race of level 1, in a real window on a virtual
// display; empty when no window can be opened here.
testsupport::Picture RaceScreenshot(const std::filesystem::path& dataDir,
                                    const std::filesystem::path& scratch) {
    const std::filesystem::path shot = scratch / "shot.png";
    auto run = testsupport::RunInWindow(
        RUN_WITH_DISPLAY, KAYAK_PATH,
        {"--data-dir", dataDir.string(), "--frames", "330", "--screenshot", shot.string(), "--level", "1",
         "--autopilot", "--draw-every", testsupport::kDrawEvery},
        scratch);
    if (run.err.find("Wrote screenshot") == std::string::npos) {
        EXPECT_THAT(run.err, HasSubstr("needs a window"));
        return {};
    }
    testsupport::Picture image = testsupport::ReadPng(shot);
    EXPECT_EQ(image.width() * image.height(), 1280 * 720);
    return image;
}

// The same run with and without a ghost differs only where the ghost is
// drawn: paler than the water under it, on the left of the picture. The
// band of the HUD under the race clock, where the gap to the ghost shows,
// is left out.
TEST_F(KayakGhostRun, AGhostBesideTheKayakIsDrawnPaleAndSeeThrough) {
    StoreGhostBesideTheKayak(dataDir);
    const testsupport::Picture withGhost = RaceScreenshot(dataDir, folder.path());
    const testsupport::Picture without = RaceScreenshot(folder.path() / "no-ghost", folder.path());
    if (withGhost.empty() || without.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    int paler = 0;
    int darker = 0;
    int leftOfCentre = 0;
    constexpr int kBelowTheGap = 180;
    for (int y = kBelowTheGap; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const testsupport::Rgb a = withGhost.At(x, y);
            const testsupport::Rgb b = without.At(x, y);
            const int lighter = (a.r - b.r) + (a.g - b.g) + (a.b - b.b);
            paler += lighter > 30 ? 1 : 0;
            darker += lighter < -30 ? 1 : 0;
            leftOfCentre += lighter > 30 && x < 640 ? 1 : 0;
        }
    }
    EXPECT_GT(paler, 300) << "the ghost is in view";
    EXPECT_GT(leftOfCentre, paler * 9 / 10) << "on its side of the river";
    EXPECT_LT(darker, paler / 4) << "pale, not a second solid kayak";
}

}  // namespace
