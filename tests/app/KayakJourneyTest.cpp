#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/server/ServiceProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDump.h"

namespace {

using testsupport::DumpedTexts;

using ::testing::HasSubstr;
using ::testing::Not;

// A player's way through the level's screens in the real game, in a window
// on a virtual display, from a fresh installation: a script taps the
// buttons by name and the autopilot paddles. The frame count keeps the run
// unpaced and its frame time fixed; the script's quit ends it first.
class KayakJourney : public ::testing::Test {
protected:
    // An offline journey draws one frame in ten. One that waits on the
    // service draws every frame, so its script's fixed times leave the
    // service as much real time to answer as they always did.
    enum class Drawing { Sparse, EveryFrame };

    testsupport::ProgramOutcome Play(const std::string& script, const std::vector<std::string>& extra = {},
                                     Drawing drawing = Drawing::Sparse) {
        const std::filesystem::path file = folder.path() / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {
            "--data-dir",   (folder.path() / "data").string(),
            "--frames",     "20000",
            "--script",     file.string(),
            "--draw-every", drawing == Drawing::Sparse ? testsupport::kDrawEvery : "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunInWindow(RUN_WITH_DISPLAY, KAYAK_PATH, args, folder.path());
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

// Dumps every quarter second from `from` to `to` (script seconds), to
// catch a sequence whose exact start depends on the race.
std::string DumpsBetween(double from, double to) {
    std::string lines;
    for (double t = from; t <= to + 1e-9; t += 0.25) {
        lines += std::to_string(t) + " dump-ui\n";
    }
    return lines;
}

constexpr const char* kLevelEnd = "UI_Ingame/Popup_LevelEnd/Content/Panel/Body/";
constexpr const char* kGlobalRows =
    "UI_Ingame/Popup_LevelEnd/Content/Panel/Body/Leaderboard/GlobalList/Viewport/Content/UI_LeaderboardItem/";

// What the level end popup showed over the dumps: its run time counting up
// to the time it ends on, the best text, the stars lit at the end, and the
// names and times of the global board's rows in the last dump.
struct LevelEndSeen {
    std::vector<std::string> runTimes;
    std::vector<std::string> bestTexts;
    std::vector<std::string> names;
    std::vector<std::string> scores;
    int starsLit = 0;
};

LevelEndSeen SeenAtLevelEnd(const std::string& err, const std::string& lastDumpMarker) {
    LevelEndSeen seen;
    seen.runTimes = DumpedTexts(err, std::string(kLevelEnd) + "Result/RunTime");
    seen.bestTexts = DumpedTexts(err, std::string(kLevelEnd) + "Result/BestTime");
    // The rows and stars of the dump written last before the marker.
    const std::string last = err.substr(0, err.rfind(lastDumpMarker));
    const std::string lastDump = last.substr(last.rfind("RunTime"));
    seen.names = DumpedTexts(lastDump, std::string(kGlobalRows) + "Name");
    seen.scores = DumpedTexts(lastDump, std::string(kGlobalRows) + "Score");
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        const std::string lit =
            std::string(kLevelEnd) + "Result/StarDisplay/" + star + "/Content/Achieved/Face";
        seen.starsLit += lastDump.find("\"path\":\"" + lit + "\"") != std::string::npos ? 1 : 0;
    }
    return seen;
}

// Level 1 from its start popup: the HUD shows the running time, the coins
// and pause; the pause freezes the clock while its popup grows in; after
// resuming, the autopilot paddles on to the finish. Four seconds later the
// level end popup counts the time up, tells of the new best, lights the
// stars and shows the offline board with the player's row; its retry
// button loads the level again, back at its start popup.
TEST_F(KayakJourney, LevelOneFromItsStartThroughAPauseToTheEndAndAgain) {
    auto run = Play(
        "2.5 tap Popup_Prewarm/StartButton\n"
        "4.0 dump-ui\n"
        "4.2 tap PauseButton\n"
        "4.25 dump-ui\n"
        "4.8 dump-ui\n"
        "6.0 dump-ui\n"
        "6.1 tap Popup_Pause/ResumeButton\n"
        "7.0 dump-ui\n"
        "12.0 dump-ui\n" +
            DumpsBetween(43.0, 47.0) +
            "52.0 dump-ui\n"
            "52.1 tap Popup_LevelEnd/RestartButton\n"
            "56.0 dump-ui\n"
            "56.1 quit\n",
        {"--level", "1", "--autopilot"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"({"level":1,"finished":true,)"));

    const std::vector<std::string> times = DumpedTexts(run.err, "UI_Ingame/Hud/Timer/Time");
    ASSERT_GE(times.size(), 6u) << run.err;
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

    const LevelEndSeen end = SeenAtLevelEnd(run.err, "Loaded scene 'Level1'");
    ASSERT_GE(end.runTimes.size(), 3u) << "the popup opened within the dumps";
    const std::string final = end.runTimes.back();
    EXPECT_NE(final, "0:00.00");
    EXPECT_TRUE(std::any_of(end.runTimes.begin(), end.runTimes.end(), [&](const std::string& t) {
        return t != final && t < final;
    })) << "the time counts up";
    EXPECT_TRUE(std::is_sorted(end.runTimes.begin(), end.runTimes.end()));
    ASSERT_FALSE(end.bestTexts.empty());
    EXPECT_EQ(end.bestTexts.back(), "NEW HIGHSCORE!");
    EXPECT_EQ(end.starsLit, 3) << "the autopilot's time earns all three";
    const auto you = std::find(end.names.begin(), end.names.end(), "4. You");
    ASSERT_NE(you, end.names.end()) << "the player's row among the offline board's";
    EXPECT_EQ(end.scores[static_cast<size_t>(you - end.names.begin())], final);
    EXPECT_THAT(end.names, ::testing::Contains("1. Pip Sculler")) << "the offline board";

    const size_t firstLoad = run.err.find("Loaded scene 'Level1'");
    ASSERT_NE(firstLoad, std::string::npos);
    const size_t again = run.err.find("Loaded scene 'Level1'", firstLoad + 1);
    ASSERT_NE(again, std::string::npos) << "retry loads the level again";
    EXPECT_THAT(run.err.substr(again),
                HasSubstr(R"(ui: {"path":"UI_Ingame/Popup_Prewarm/Content/Panel/Body/StartButton")"))
        << "back at its start popup";
}

// From the map: level 1's popup shows its stars and its board with the
// player's row, Play starts it, the autopilot races it, and the level end's
// Map button comes back to the map, where level 2 has been opened for it:
// its node now opens its own popup.
TEST_F(KayakJourney, LevelOneFromTheMapOpensLevelTwoOnTheWayBack) {
    const auto tutorial = testsupport::RunProgram(
        KAYAK_PATH,
        {"--headless", "--data-dir", (folder.path() / "data").string(), "--level", "tutorial", "--autopilot"},
        folder.path());
    ASSERT_EQ(tutorial.exitCode, 0) << tutorial.err;

    auto run = Play(
        "1.0 tap Map_LevelNode=1\n"
        "2.5 dump-ui\n"
        "2.6 tap Popup_MapPrewarm/Button_Play\n"
        "5.0 tap Popup_Prewarm/StartButton\n"
        "48.0 tap Popup_LevelEnd/MapButton\n"
        "58.0 tap Map_LevelNode=2\n"
        "60.0 dump-ui\n"
        "60.1 quit\n",
        {"--autopilot"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"({"level":1,"finished":true,)"));

    const std::string popup = "UI_Map/Popup_MapPrewarm/Content/Panel";
    const std::vector<std::string> titles = DumpedTexts(run.err, popup + "/Header/Title");
    EXPECT_THAT(titles, ::testing::ElementsAre("LEVEL 1", "LEVEL 2")) << "node 2 opens once level 1 is won";
    const std::vector<std::string> rows =
        DumpedTexts(run.err, popup + "/Body/Leaderboard/GlobalList/Viewport/Content/UI_LeaderboardItem/Name");
    EXPECT_THAT(rows, ::testing::Contains("1. Pip Sculler")) << "the offline board";
    EXPECT_THAT(rows, ::testing::Contains("You")) << "with the player's row";
    const size_t back = run.err.rfind("Loaded scene 'Map'");
    ASSERT_NE(back, std::string::npos);
    EXPECT_GT(back, run.err.find("Loaded scene 'Level1'")) << "the level end's Map button leads back";
}

// The same level online, against the real social service on loopback: a
// rival raced it first (headless), so the board the level end shows is the
// service's, with the rival's row and the player's own.
TEST_F(KayakJourney, LevelOneOnlineShowsTheServicesBoard) {
    servertest::ServiceProcess service({"--port", "0", "--data-dir", (folder.path() / "service").string()},
                                       folder.path() / "service.log");
    const int port = service.WaitForPort();
    ASSERT_NE(port, 0) << service.Log();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    const auto rival = testsupport::RunProgram(
        KAYAK_PATH,
        {"--headless", "--data-dir", (folder.path() / "rival").string(), "--service-url", url, "--nick",
         "Rival", "--level", "1", "--autopilot", "--seed", "7"},
        folder.path());
    ASSERT_EQ(rival.exitCode, 0) << rival.err;
    ASSERT_THAT(rival.out, HasSubstr(R"("submitted":true)"));

    auto run = Play(
        "2.5 tap Popup_Prewarm/StartButton\n"
        "49.0 dump-ui\n"
        "49.1 quit\n",
        {"--level", "1", "--autopilot", "--service-url", url, "--nick", "Anna"}, Drawing::EveryFrame);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"("online":true)"));
    const LevelEndSeen end = SeenAtLevelEnd(run.err, "Stopped after");
    ASSERT_FALSE(end.runTimes.empty()) << run.err;
    const auto rivalRow = std::find_if(end.names.begin(), end.names.end(), [](const std::string& name) {
        return name.find("Rival") != std::string::npos;
    });
    EXPECT_NE(rivalRow, end.names.end()) << "the service's row of the rival";
    EXPECT_TRUE(std::any_of(end.names.begin(), end.names.end(), [](const std::string& name) {
        return name.ends_with(". You");
    })) << "and the player's own";
    EXPECT_THAT(end.names, ::testing::Not(::testing::Contains("1. Pip Sculler"))) << "not the offline board";
}

}  // namespace
