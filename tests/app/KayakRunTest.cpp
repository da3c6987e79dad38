/*
 * Starts the real game headless as a child process and judges it from outside, by its exit code,
 * its standard output and its log on standard error. The fixture gives each test a temporary
 * folder; Kayak launches the game and Save launches the save tool. The two programs meet only in
 * the data folder, so settings go in before a launch and results are read after it. Exit code 0
 * stands for a run that did its job, 1 for one that could not, and 2 for a command line that was
 * refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

class KayakRun : public ::testing::Test {
protected:
    // Passes the arguments on unchanged. Unlike Save it adds no data folder, so a test that later
    // reads the store has to name dataDir itself.
    testsupport::ProgramOutcome Kayak(const std::vector<std::string>& args) {
        return testsupport::RunProgram(KAYAK_PATH, args, folder.path());
    }
    testsupport::ProgramOutcome Save(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--data-dir", dataDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        return testsupport::RunProgram(KAYAK_SAVE_PATH, all, folder.path());
    }

    testsupport::TempFolder folder;
    // Members are initialised in the order they are declared, so folder must stay above this line.
    // Only a path is formed here and no directory is made, which is why the game meets it as a
    // first installation.
    std::filesystem::path dataDir = folder.path() / "fresh";
};

TEST_F(KayakRun, AFirstStartGoesFromInitToTheTutorialAndGrantsTheStarterBoat) {
    auto run = Kayak({"--headless", "--data-dir", dataDir.string(), "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto init = run.err.find("[info] Loaded scene 'Init'");
    const auto tutorial = run.err.find("[info] Loaded scene 'Tutorial'");
    // These checks must come before the comparison: npos is the largest size_t, so a tutorial that
    // never loaded would still count as later than Init. Both offsets are into the same log, so
    // the smaller one was logged first.
    ASSERT_NE(init, std::string::npos) << run.err;
    ASSERT_NE(tutorial, std::string::npos) << run.err;
    EXPECT_LT(init, tutorial);
    EXPECT_THAT(run.err, HasSubstr("Stopped after 120 frames"));
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("[error]")));

    EXPECT_EQ(Save({"get", "Version"}).out, "2\n");
    EXPECT_EQ(Save({"get", "CurrentBoat"}).out, "Kayak_Yellow\n");
    EXPECT_EQ(Save({"get", "OwnsBoatKayak_Yellow"}).out, "1\n");
}

TEST_F(KayakRun, AFinishedTutorialStartsOnTheMap) {
    // Both settings are stored before the game has ever run on this folder, so the launch below
    // differs from a first start only by what the tool wrote.
    ASSERT_EQ(Save({"set", "Version", "int", "2"}).exitCode, 0);
    ASSERT_EQ(Save({"set", "TutorialFinished", "int", "1"}).exitCode, 0);
    auto run = Kayak({"--headless", "--data-dir", dataDir.string(), "--frames", "5"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, HasSubstr("Loaded scene 'Map'"));
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("Loaded scene 'Tutorial'")));
}

TEST_F(KayakRun, TheAutopilotPlaysALevelThroughTheGameAndReportsOneJsonLine) {
    auto run =
        Kayak({"--headless", "--data-dir", dataDir.string(), "--level", "1", "--autopilot", "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The expected text stops right before the value of the time, so the test fixes the level, the
    // result and the order of the fields but not how fast the race was.
    EXPECT_THAT(run.out, ::testing::StartsWith(R"({"level":1,"finished":true,"time":)"));
    // The pattern wants a first digit from 1 to 9, so 7 or 12 coins pass and 0 fails.
    EXPECT_THAT(run.out, ::testing::ContainsRegex(R"(,"coins":[1-9][0-9]*,"continues":0,"frames":)"));
    // Exactly one line break in the whole output means that nothing but the result line reaches
    // standard output; log text must stay on standard error.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_THAT(run.err, HasSubstr("Loaded scene 'Level1'"));

    // A level that does not exist is a failed run, so it gives code 1 and still prints a result
    // line. Options that contradict each other, as in the last check, give code 2.
    auto missing = Kayak({"--headless", "--data-dir", dataDir.string(), "--level", "99", "--autopilot"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.out, HasSubstr("\"finished\":false"));
    EXPECT_THAT(missing.err, HasSubstr("There is no level 99 to play"));
    EXPECT_EQ(Kayak({"--headless", "--visit-map", "--level", "1"}).exitCode, 2);
}

// A designer's launch: start-up, the curtain, the level waiting at its start.
TEST_F(KayakRun, ALevelWithoutTheAutopilotOpensAndWaitsAtItsStart) {
    auto run = Kayak({"--headless", "--data-dir", dataDir.string(), "--level", "3", "--frames", "600"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const auto tutorial = run.err.find("Loaded scene 'Tutorial'");
    const auto level = run.err.find("Loaded scene 'Level3'");
    // Only the level needs this check. If the tutorial were missing, its npos would be the largest
    // value and the comparison below would fail by itself.
    ASSERT_NE(level, std::string::npos) << run.err;
    EXPECT_LT(tutorial, level);
    EXPECT_THAT(run.err, HasSubstr("Stopped after 600 frames"));
    EXPECT_EQ(Save({"get", "LastOpenedLevelIndex"}).out, "3\n");
    EXPECT_THAT(Save({"get", "HighscoreLevel_3"}).err, HasSubstr("No key"));  // never raced
}

// On a fresh installation start-up opens the tutorial, and the autopilot
// races it there, without a second load behind the curtain.
TEST_F(KayakRun, TheAutopilotAloneRacesTheTutorialStartUpOpens) {
    auto run = Kayak({"--headless", "--data-dir", dataDir.string(), "--autopilot"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith(R"({"level":0,"finished":true,)"));
    const auto first = run.err.find("Loaded scene 'Tutorial'");
    ASSERT_NE(first, std::string::npos) << run.err;
    // Searching from first + 1 skips the match already found. Init loads earlier in the log and is
    // not seen, so a hit here would be a second load after the tutorial, of whatever scene.
    EXPECT_EQ(run.err.find("Loaded scene", first + 1), std::string::npos) << run.err;
}

// A script presses the start: the race runs to the finish, the game goes on
// to the script's quit, and the line tells of that race.
TEST_F(KayakRun, AScriptedAutopilotRunEndsOnlyWithTheScript) {
    const std::filesystem::path script = folder.path() / "start.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(script) << "3.0 tap Popup_Prewarm/StartButton\n60 quit\n";
    auto run = Kayak({"--headless", "--data-dir", dataDir.string(), "--level", "1", "--autopilot", "--script",
                      script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith(R"({"level":1,"finished":true,"time":)"));
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    // At 60 frames a second the quit at 60 s falls on frame 3600, and the run counts 3601. A run
    // that ended with the race would report fewer.
    EXPECT_THAT(run.err, HasSubstr("Stopped after 3601 frames"));
}

// The house ad asked for as the boat shop will, 1 s after start-up starts
// the service: its 5 s countdown grants the shop's 20 coins, or the setting
// makes it fail or never be ready.
TEST_F(KayakRun, TheAdsSettingMakesTheHouseAdFinishFailOrNeverBeReady) {
    const struct {
        const char* mode;
        const char* logged;
        const char* coins;
    } cases[] = {
        {"normal", "Rewarded ad finished: 20 coins granted", "20\n"},
        {"fail", "Rewarded ad failed", ""},
        {"not-ready", "No rewarded ad is ready", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode gets its own data folder, or the 20 coins of the normal case would still be
        // there for the next one. Save reads dataDir when it is called, so it follows this change.
        dataDir = folder.path() / c.mode;
        // 420 frames are 7 s at 60 a second: 1 s until the ad is asked for, 5 s of countdown, and
        // 1 s to spare.
        auto run = Kayak(
            {"--headless", "--data-dir", dataDir.string(), "--frames", "420", "--watch-ad", "--ads", c.mode});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.logged));
        // An empty output means that the key was never written, because a stored zero would print
        // as a line of its own.
        EXPECT_EQ(Save({"get", "CoinCount"}).out, c.coins);
    }
    auto bad = Kayak({"--headless", "--ads", "sometimes"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.err, HasSubstr("--ads needs normal, fail or not-ready, not 'sometimes'"));
}

TEST_F(KayakRun, BadCommandLinesAndUnusableFoldersAreReported) {
    auto badFrames = Kayak({"--headless", "--frames", "many"});
    EXPECT_EQ(badFrames.exitCode, 2);
    EXPECT_THAT(badFrames.err, HasSubstr("--frames needs a whole number"));
    EXPECT_THAT(badFrames.err, HasSubstr("usage: kayak"));
    auto noDrawing = Kayak({"--headless", "--frames", "1", "--draw-every", "0"});
    EXPECT_EQ(noDrawing.exitCode, 2);
    EXPECT_THAT(noDrawing.err, HasSubstr("--draw-every needs a whole number of frames from 1, not '0'"));

    std::filesystem::path plainFile = folder.path() / "plain";
    std::ofstream(plainFile) << "not a folder";
    // A directory cannot be created beneath a regular file, so this fails whatever permissions the
    // test runs with. The command line itself is valid, hence code 1 and not 2.
    auto unusable = Kayak({"--headless", "--frames", "1", "--data-dir", (plainFile / "data").string()});
    EXPECT_EQ(unusable.exitCode, 1);
    EXPECT_THAT(unusable.err, HasSubstr("Cannot use data folder"));
}

}  // namespace
