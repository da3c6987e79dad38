#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/PngScreenshot.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using testsupport::Picture;
using testsupport::Rgb;

class KayakWindow : public ::testing::Test {
protected:
    // The game in a real window on a virtual display, asked for a screenshot
    // of its last frame; nothing (no run) without a display.
    std::optional<testsupport::ProgramOutcome> RunWithScreenshot(const std::vector<std::string>& extra,
                                                                 const std::string& frames) {
        std::vector<std::string> args = {"--data-dir",   (folder.path() / "data").string(),
                                         "--frames",     frames,
                                         "--screenshot", shot.string(),
                                         "--draw-every", testsupport::kDrawEvery};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = testsupport::RunInWindow(RUN_WITH_DISPLAY, KAYAK_PATH, args, folder.path());
        if (run.exitCode != 0 && run.err.find("needs a window") != std::string::npos) {
            return std::nullopt;
        }
        return run;
    }

    // The screenshot; empty without a display.
    Picture Screenshot(const std::vector<std::string>& extra, int expectedExitCode = 0,
                       const std::string& frames = "90") {
        const std::optional<testsupport::ProgramOutcome> run = RunWithScreenshot(extra, frames);
        if (!run) {
            return {};
        }
        EXPECT_EQ(run->exitCode, expectedExitCode) << run->err;
        EXPECT_THAT(run->err, HasSubstr("Wrote screenshot"));
        Picture pixels = testsupport::ReadPng(shot);
        std::filesystem::remove(shot);
        return pixels;
    }

    testsupport::TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
};

bool Water(const Rgb& c) {
    return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 20;
}
bool Kayak(const Rgb& c) {
    return c.r > 200 && c.g > 180 && c.b < 90;
}
bool White(const Rgb& c) {
    return c.r > 230 && c.g > 230 && c.b > 230;
}

// How many pixels of two pictures of one size are clearly unlike.
int PixelsApart(const Picture& one, const Picture& other) {
    int apart = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const Rgb a = one.At(x, y);
            const Rgb b = other.At(x, y);
            apart += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
        }
    }
    return apart;
}

// Level 1 a few seconds into its race, started from its start popup.
TEST_F(KayakWindow, TheFirstPlayableRiverShowsTheRiverTheKayakAndTheTimer) {
    const std::filesystem::path script = folder.path() / "start.txt";
    std::ofstream(script) << "2.5 tap Popup_Prewarm/StartButton\n";
    Picture frame = Screenshot({"--level", "1", "--script", script.string()}, 0, "300");
    if (frame.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    EXPECT_GT(frame.Count(400, 620, 880, 720, Water), 20000) << "the river in front of the camera";
    // Seen from the race camera, further back than the start view's.
    EXPECT_GT(frame.Count(560, 380, 720, 600, Kayak), 1200) << "the yellow kayak in the middle";
    EXPECT_GT(frame.Count(480, 10, 800, 100, White), 300) << "the race timer at the top";
    EXPECT_LT(frame.Count(0, 0, 1280, 720, [](const Rgb& c) { return c.r + c.g + c.b < 30; }), 1280 * 72)
        << "not a black frame";
}

TEST_F(KayakWindow, AScriptedPressStartsTheRaceAndTheTimerRuns) {
    const std::filesystem::path script = folder.path() / "press.txt";
    std::ofstream(script) << "2.5 tap Popup_Prewarm/StartButton\n";
    Picture idle = Screenshot({"--level", "1"}, 0, "300");
    Picture racing = Screenshot({"--level", "1", "--script", script.string()}, 0, "300");
    if (idle.empty() || racing.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    // The timer text changed from 0:00.00: some of its pixels differ.
    int changed = 0;
    for (int y = 10; y < 100; ++y) {
        for (int x = 480; x < 800; ++x) {
            changed += White(idle.At(x, y)) != White(racing.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 50);
}

// The house ad 2 s into its countdown (asked for 1 s after start-up, as
// the boat shop will): a dark screen over the river, the title, the big
// countdown digit and the close button.
TEST_F(KayakWindow, TheHouseAdCoversTheGameWithItsCountdown) {
    Picture frame = Screenshot({"--watch-ad"}, 0, "200");
    if (frame.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    const auto dark = [](const Rgb& c) {
        return c.r < 30 && c.g < 30 && c.b < 40;
    };
    EXPECT_GT(frame.Count(0, 0, 1280, 720, dark), 1280 * 720 * 8 / 10) << "the dark panel";
    EXPECT_EQ(frame.Count(0, 0, 1280, 720, Water), 0) << "nothing of the river shows";
    EXPECT_GT(frame.Count(380, 160, 900, 230, White), 2000) << "the title";
    EXPECT_GT(frame.Count(580, 280, 700, 430, White), 2000) << "the countdown";
    EXPECT_GT(frame.Count(1060, 40, 1240, 100,
                          [](const Rgb& c) {
                              return c.r > 50 && c.r < 80 && c.g > 55 && c.g < 85 && c.b > 65 && c.b < 100;
                          }),
              3000)
        << "the close button";
}

// A run that stops before its frame count (a script's quit here, or the
// autopilot's finish) still writes the frame it stopped in, drawn or not: the
// same picture as a run counted to that frame (frame 31: the quit at 0.5 s
// comes before it). A run that drew no frame at all says so and fails.
TEST_F(KayakWindow, ARunThatStopsEarlyWritesTheFrameItStoppedIn) {
    const std::filesystem::path script = folder.path() / "quit.txt";
    std::ofstream(script) << "0.5 quit\n";
    Picture quit = Screenshot({"--script", script.string()}, 0, "600");
    Picture counted = Screenshot({}, 0, "31");
    if (quit.empty() || counted.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    ASSERT_EQ(quit.width(), counted.width());
    ASSERT_EQ(quit.height(), counted.height());
    EXPECT_LT(PixelsApart(quit, counted), quit.width() * quit.height() / 100)
        << "the frame the run stopped in";

    const std::optional<testsupport::ProgramOutcome> none = RunWithScreenshot({}, "0");
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->exitCode, 1);
    EXPECT_THAT(none->err, HasSubstr("No screenshot: the run ended before it drew a frame"));
    EXPECT_FALSE(std::filesystem::exists(shot));
}

struct LandscapeCase {
    const char* level;
    const char* landscape;
    int skyR, skyG, skyB;
};

void PrintTo(const LandscapeCase& c, std::ostream* os) {
    *os << c.landscape;
}

class KayakLandscapes : public KayakWindow, public ::testing::WithParamInterface<LandscapeCase> {};

// One level of each landscape from the race camera, 5 s into an autopilot run
// (after the loading curtain; the run then stops unfinished): the sky is the
// landscape's, and the river and the kayak are in view.
TEST_P(KayakLandscapes, ShowTheirOwnSkyTheRiverAndTheKayak) {
    const LandscapeCase& c = GetParam();
    Picture frame = Screenshot({"--level", c.level, "--autopilot"}, 1, "300");
    if (frame.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    // The median of each channel, so a tree top reaching into the patch does
    // not move it.
    const auto skyChannel = [&](int Rgb::*channel) {
        std::vector<int> values;
        for (int y = 120; y < 160; ++y) {
            for (int x = 40; x < 240; ++x) {
                values.push_back(frame.At(x, y).*channel);
            }
        }
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    EXPECT_NEAR(skyChannel(&Rgb::r), c.skyR, 20) << c.landscape;
    EXPECT_NEAR(skyChannel(&Rgb::g), c.skyG, 20) << c.landscape;
    EXPECT_NEAR(skyChannel(&Rgb::b), c.skyB, 20) << c.landscape;
    const auto skyLike = [&](const Rgb& p) {
        return std::abs(p.r - c.skyR) + std::abs(p.g - c.skyG) + std::abs(p.b - c.skyB) < 40;
    };
    EXPECT_LT(frame.Count(440, 650, 840, 715, skyLike), 4000) << "the river in front, not sky";
    EXPECT_GT(frame.Count(560, 380, 720, 560, Kayak), 100) << "the yellow kayak";
}

INSTANTIATE_TEST_SUITE_P(Levels, KayakLandscapes,
                         ::testing::Values(LandscapeCase{"3", "jungle", 158, 194, 224},
                                           LandscapeCase{"8", "winter", 204, 219, 237},
                                           LandscapeCase{"13", "volcanic", 115, 77, 64},
                                           LandscapeCase{"9", "swamp", 140, 158, 133}),
                         [](const ::testing::TestParamInfo<LandscapeCase>& info) {
                             return std::string(info.param.landscape);
                         });

// A machine whose sound system opens no device (OpenAL's only driver here
// one that does not exist): the game says so once, plays on silent, and
// the frame is the one a machine with sound draws.
TEST_F(KayakWindow, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
    const std::vector<std::string> args = {"LSAN_OPTIONS=detect_leaks=0",
                                           "ALSOFT_DRIVERS=no-such-driver",
                                           RUN_WITH_DISPLAY,
                                           KAYAK_PATH,
                                           "--data-dir",
                                           (folder.path() / "data").string(),
                                           "--frames",
                                           "31",
                                           "--screenshot",
                                           shot.string()};
    const testsupport::ProgramOutcome run = testsupport::RunProgram("/usr/bin/env", args, folder.path());
    if (run.exitCode != 0 && run.err.find("needs a window") != std::string::npos) {
        GTEST_SKIP() << "no display for a window here";
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto count = [&run](const std::string& text) {
        size_t found = 0;
        for (size_t at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("Audio: silent backend (no audio device could be opened)"), 1u) << run.err;
    EXPECT_EQ(count("Audio: "), 1u) << "one line about the sound, and none from its sources";
    const Picture silent = testsupport::ReadPng(shot);
    const Picture counted = Screenshot({}, 0, "31");
    ASSERT_EQ(silent.width(), counted.width());
    ASSERT_EQ(silent.height(), counted.height());
    EXPECT_LT(PixelsApart(silent, counted), silent.width() * silent.height() / 100);
}

}  // namespace
