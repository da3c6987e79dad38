/*
 * Feeds the game a script of timed commands and checks how the run ends and what it leaves in its
 * output. A script that reaches its quit ends with code 0, and one whose target never becomes
 * ready ends with code 3. UI dumps and script errors are read from standard error, the race result
 * from standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The game's script hooks, through the real executable on a fresh install
// (the tutorial, with its touch zones and its timer).
class KayakScriptTap : public ::testing::Test {
protected:
    // The script is rewritten on each call but the data folder stays, so only the first call in a
    // test meets a fresh install.
    testsupport::ProgramOutcome RunScript(const std::string& lines, std::vector<std::string> extra = {}) {
        const std::filesystem::path script = folder.path() / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> arguments{"--headless", "--data-dir", (folder.path() / "data").string(),
                                           "--script", script.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testsupport::RunProgram(KAYAK_PATH, arguments, folder.path());
    }

    testsupport::TempFolder folder;
};

TEST_F(KayakScriptTap, ATapByNameStartsTheRaceAndTheDumpShowsTheRunningClock) {
    auto run = RunScript("0.5 tap ZoneRight\n1.5 dump-ui\n1.6 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The zone is the right half of a 1280 by 720 screen: it starts at x 640 and is 640 wide.
    EXPECT_THAT(run.err,
                HasSubstr(R"(ui: {"path":"HUD/ZoneRight","components":["RectTransform","Image","UserInput"],)"
                          R"("rect":[640,0,640,720],"text":null,"interactable":true})"));
    // The first decimal must not be 0, so a clock still standing at 0:00.0 fails.
    EXPECT_THAT(run.err, ::testing::ContainsRegex(R"(ui: \{"path":"HUD/Timer".*"text":"0:00\.[1-9])"))
        << "the tap started the race a second before";
}

TEST_F(KayakScriptTap, ATargetThatNeverComesEndsTheRunWithExitCodeThree) {
    auto run =
        RunScript("# the end popup is not built yet\n0.2 tap Popup_TutorialLevelEnd/Button\n9.0 quit\n");
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_THAT(run.err,
                HasSubstr("script.txt, line 2: tap Popup_TutorialLevelEnd/Button: not ready after 3600 "
                          "frames; what could be tapped:\n    HUD/ZoneLeft\n    HUD/ZoneRight\n"));
}

TEST_F(KayakScriptTap, AFailedScriptStillReportsTheRaceTheAutopilotPaddled) {
    auto run = RunScript("0.2 tap NoSuchElement\n", {"--autopilot"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    // Either value of the field will do: what matters is that the result line is printed despite
    // the failed script.
    EXPECT_THAT(run.out, HasSubstr(R"("finished":)")) << run.err;
}

}  // namespace
