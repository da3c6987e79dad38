#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A player's way through the level's screens in the real game, in a window
// on a virtual display, from a fresh installation: a script taps the
// buttons by name and the autopilot paddles. The frame count keeps the run
// unpaced and its frame time fixed; the script's quit ends it first.
class KayakJourney : public ::testing::Test {
protected:
    testsupport::ProgramOutcome Play(const std::string& script, const std::vector<std::string>& extra = {}) {
        const std::filesystem::path file = folder.path() / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {"LSAN_OPTIONS=detect_leaks=0",
                                         RUN_WITH_DISPLAY,
                                         KAYAK_PATH,
                                         "--data-dir",
                                         (folder.path() / "data").string(),
                                         "--frames",
                                         "20000",
                                         "--script",
                                         file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunProgram("/usr/bin/env", args, folder.path());
    }

    // The texts of the element at `path` in each dump, in order.
    static std::vector<std::string> DumpedTexts(const std::string& err, const std::string& path) {
        const std::regex line("ui: \\{\"path\":\"" + path + "\",[^\\n]*\"text\":\"([^\"]*)\"");
        std::vector<std::string> texts;
        for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator();
             ++it) {
            texts.push_back((*it)[1]);
        }
        return texts;
    }

    testsupport::TempFolder folder;
};

// The autopilot races the tutorial; its end popup leads to the map, and
// from then on the game starts on the map.
TEST_F(KayakJourney, TheTutorialLeadsToTheMapAndTheNextStartOpensIt) {
    auto first = Play(
        "0.5 tap Popup_Prewarm/StartButton\n"
        "1.0 tap Popup_TutorialLevelEnd/Button\n"
        "3.0 quit\n",
        {"--autopilot"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr(R"({"level":0,"finished":true,)"));
    const auto tutorial = first.err.find("Loaded scene 'Tutorial'");
    ASSERT_NE(tutorial, std::string::npos) << first.err;
    EXPECT_NE(first.err.find("Loaded scene 'Map'", tutorial), std::string::npos) << first.err;

    auto next = Play("1.0 quit\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_THAT(next.err, HasSubstr("Loaded scene 'Map'"));
    EXPECT_THAT(next.err, Not(HasSubstr("Loaded scene 'Tutorial'")));
}

// Level 1 from its start popup: the HUD shows the running time, the coins
// and pause; the pause freezes the clock while its popup grows in; after
// resuming, the autopilot paddles on to the finish.
TEST_F(KayakJourney, LevelOneStartsPausesResumesAndRacesToTheFinish) {
    auto run = Play(
        "2.5 tap Popup_Prewarm/StartButton\n"
        "4.0 dump-ui\n"
        "4.2 tap PauseButton\n"
        "4.25 dump-ui\n"
        "4.8 dump-ui\n"
        "6.0 dump-ui\n"
        "6.1 tap Popup_Pause/ResumeButton\n"
        "7.0 dump-ui\n"
        "12.0 dump-ui\n"
        "50.0 quit\n",
        {"--level", "1", "--autopilot"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"({"level":1,"finished":true,)"));

    const std::vector<std::string> times = DumpedTexts(run.err, "UI_Ingame/Hud/Timer/Time");
    ASSERT_EQ(times.size(), 6u) << run.err;
    EXPECT_NE(times[0], "0:00.00") << "the clock runs";
    EXPECT_EQ(times[1], times[2]) << "frozen while paused";
    EXPECT_EQ(times[2], times[3]);
    EXPECT_NE(times[4], times[3]) << "running again";
    EXPECT_THAT(run.err, HasSubstr(R"(ui: {"path":"UI_Ingame/Hud/PauseButton")"));
    EXPECT_FALSE(DumpedTexts(run.err, "UI_Ingame/Hud/CoinCounterGroup/CoinCounter/Amount").empty())
        << "a coin collected by 12 s shows the coins";

    const std::regex panel(
        R"re(ui: \{"path":"UI_Ingame/Popup_Pause/Content/Panel",[^\n]*"rect":\[\d+,\d+,(\d+),)re");
    std::vector<int> widths;
    for (auto it = std::sregex_iterator(run.err.begin(), run.err.end(), panel); it != std::sregex_iterator();
         ++it) {
        widths.push_back(std::stoi((*it)[1]));
    }
    ASSERT_EQ(widths.size(), 3u) << run.err;
    EXPECT_LT(widths[0], widths[1]) << "the popup grows in on the frozen game";
    EXPECT_EQ(widths[1], 600);
}

}  // namespace
