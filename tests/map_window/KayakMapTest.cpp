/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * error output and the colours in one screenshot. SetUp stores a finished tutorial, Play turns a
 * timed script into a run, and ShareIn measures the picture that run left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/PngScreenshot.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using testsupport::Rgb;

// The game executable in a window on a virtual display of its own, on an
// installation whose tutorial is finished, so start-up opens the map.
class KayakMap : public ::testing::Test {
protected:
    void SetUp() override {
        const auto made = testsupport::RunProgram(
            KAYAK_SAVE_PATH, {"--data-dir", data.string(), "set", "TutorialFinished", "int", "1"},
            folder.path());
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    testsupport::ProgramOutcome Play(const std::string& script, const std::string& frames) {
        const std::filesystem::path lines = folder.path() / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is written out
        // before the game starts.
        std::ofstream(lines) << script;
        return testsupport::RunInWindow(
            RUN_WITH_DISPLAY, KAYAK_PATH,
            {"--data-dir", data.string(), "--script", lines.string(), "--frames", frames, "--screenshot",
             shot.string(), "--draw-every", testsupport::kDrawEvery},
            folder.path());
    }

    // The share of the screenshot's pixels in a box (fractions of the
    // screen, top left first) that pass the test; -1 without a screenshot.
    template <class Test>
    double ShareIn(double left, double top, double right, double bottom, Test test) const {
        const testsupport::Picture picture = testsupport::ReadPng(shot);
        // -1 is below every bound the tests ask for, so a missing picture fails the check.
        return picture.empty() ? -1.0 : picture.ShareIn(left, top, right, bottom, test);
    }

    static bool NeedsDisplay(const testsupport::ProgramOutcome& run) {
        return run.err.find("needs a window") != std::string::npos;
    }

    // Declared first because the two paths below are built from it, and members are initialised in
    // the order they are declared.
    testsupport::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    const std::filesystem::path shot = folder.path() / "shot.png";
};

bool Blue(const Rgb& c) {
    return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 20;
}
bool Green(const Rgb& c) {
    return c.g > 90 && c.g > c.r + 25 && c.g > c.b + 25;
}
bool Cream(const Rgb& c) {
    return c.r > 215 && c.g > 205 && c.b > 175;
}

TEST_F(KayakMap, ShowsTheNodesAsTapTargetsOverTheRiverAndTheJungle) {
    const auto run = Play("0.8 dump-ui\n1.0 quit\n", "120");
    // Asked before the exit code, so that a machine without a display skips the test and doesn't
    // fail it.
    if (NeedsDisplay(run)) {
        GTEST_SKIP() << "no display for a window here";
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(
        run.err,
        HasSubstr(R"(ui: {"path":"Map/LevelNode1","components":["SphereCollider","Map_LevelNode"],)"));
    EXPECT_THAT(run.err, HasSubstr(R"(ui: {"path":"Map/LevelNode2",)"));
    EXPECT_GT(ShareIn(0.42, 0.55, 0.58, 0.95, Blue), 0.5) << "the river below node 1";
    EXPECT_GT(ShareIn(0.51, 0.615, 0.55, 0.64, Cream), 0.4) << "node 1's deck in the middle";
    EXPECT_GT(ShareIn(0.0, 0.4, 0.3, 1.0, Green), 0.7) << "the jungle on the left";
    EXPECT_GT(ShareIn(0.7, 0.4, 1.0, 1.0, Green), 0.7) << "the jungle on the right";
}

TEST_F(KayakMap, TappingLevelOneAndItsPlayButtonLoadsItBehindTheCurtain) {
    // The tap at 1.5 needs the popup that the tap at 0.5 opens, and quitting at 4.5 leaves the
    // level time to load.
    const auto run = Play("0.5 tap Map_LevelNode=1\n1.5 tap Popup_MapPrewarm/Button_Play\n4.5 quit\n", "460");
    if (NeedsDisplay(run)) {
        GTEST_SKIP() << "no display for a window here";
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("Loaded scene 'Map'"));
    EXPECT_THAT(run.err, HasSubstr("Loaded scene 'Level1'"));
    // Blue would be too strict here, since the scrim darkens the river: a pixel of (40, 60, 110)
    // fails its b > 150 but passes these two differences, 110 > 100 and 110 > 80.
    EXPECT_GT(ShareIn(0.3, 0.85, 0.7, 1.0, [](const Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 20; }),
              0.5)
        << "the level's river in front of its camera, under the start popup's scrim";
    EXPECT_GT(ShareIn(0.42, 0.67, 0.58, 0.76,
                      [](const Rgb& c) { return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 90; }),
              0.5)
        << "the start popup's orange Start button";
}

}  // namespace
