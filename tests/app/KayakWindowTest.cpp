#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

struct Pixels {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};

    // Top-left origin, as a person looks at the picture.
    const unsigned char* At(int x, int y) const {
        return data.get() + (static_cast<size_t>(y) * width + x) * 3;
    }

    // How many pixels of the box match.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int matches = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                matches += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return matches;
    }
};

class KayakWindow : public ::testing::Test {
protected:
    // The game in a real window on a virtual display, asked for a screenshot
    // of its last frame; nothing (no run) without a display.
    std::optional<testsupport::ProgramOutcome> RunWithScreenshot(const std::vector<std::string>& extra,
                                                                 const std::string& frames) {
        // The GL driver and the desktop bus leak at exit from libraries already
        // unloaded, which a sanitizer build would report as ours.
        std::vector<std::string> args = {"LSAN_OPTIONS=detect_leaks=0",
                                         RUN_WITH_DISPLAY,
                                         KAYAK_PATH,
                                         "--data-dir",
                                         (folder.path() / "data").string(),
                                         "--frames",
                                         frames,
                                         "--screenshot",
                                         shot.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = testsupport::RunProgram("/usr/bin/env", args, folder.path());
        if (run.exitCode != 0 && run.err.find("needs a window") != std::string::npos) {
            return std::nullopt;
        }
        return run;
    }

    // The screenshot; empty without a display.
    Pixels Screenshot(const std::vector<std::string>& extra, int expectedExitCode = 0,
                      const std::string& frames = "90") {
        const std::optional<testsupport::ProgramOutcome> run = RunWithScreenshot(extra, frames);
        if (!run) {
            return {};
        }
        EXPECT_EQ(run->exitCode, expectedExitCode) << run->err;
        EXPECT_THAT(run->err, HasSubstr("Wrote screenshot"));
        Pixels pixels;
        int channels = 0;
        pixels.data.reset(stbi_load(shot.string().c_str(), &pixels.width, &pixels.height, &channels, 3));
        std::filesystem::remove(shot);
        return pixels;
    }

    testsupport::TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
};

bool Water(int r, int g, int b) {
    return b > 150 && b > r + 60 && b > g + 20;
}
bool Kayak(int r, int g, int b) {
    return r > 200 && g > 180 && b < 90;
}
bool White(int r, int g, int b) {
    return r > 230 && g > 230 && b > 230;
}

TEST_F(KayakWindow, TheFirstPlayableRiverShowsTheRiverTheKayakAndTheTimer) {
    Pixels frame = Screenshot({});
    if (!frame.data) {
        GTEST_SKIP() << "no display for a window here";
    }
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    EXPECT_GT(frame.Count(400, 620, 880, 720, Water), 20000) << "the river in front of the camera";
    EXPECT_GT(frame.Count(560, 380, 720, 600, Kayak), 2000) << "the yellow kayak in the middle";
    EXPECT_GT(frame.Count(480, 10, 800, 100, White), 300) << "the race timer at the top";
    EXPECT_LT(frame.Count(0, 0, 1280, 720, [](int r, int g, int b) { return r + g + b < 30; }), 1280 * 72)
        << "not a black frame";
}

TEST_F(KayakWindow, AScriptedPressStartsTheRaceAndTheTimerRuns) {
    const std::filesystem::path script = folder.path() / "press.txt";
    std::ofstream(script) << "0.1 press 900 300\n0.5 release\n";
    Pixels idle = Screenshot({});
    Pixels racing = Screenshot({"--script", script.string()});
    if (!idle.data || !racing.data) {
        GTEST_SKIP() << "no display for a window here";
    }
    // The timer text changed from 0:00.00: some of its pixels differ.
    int changed = 0;
    for (int y = 10; y < 100; ++y) {
        for (int x = 480; x < 800; ++x) {
            changed += White(idle.At(x, y)[0], idle.At(x, y)[1], idle.At(x, y)[2]) !=
                               White(racing.At(x, y)[0], racing.At(x, y)[1], racing.At(x, y)[2])
                           ? 1
                           : 0;
        }
    }
    EXPECT_GT(changed, 50);
}

// The house ad 2 s into its countdown (asked for 1 s after start-up, as
// the boat shop will): a dark screen over the river, the title, the big
// countdown digit and the close button.
TEST_F(KayakWindow, TheHouseAdCoversTheGameWithItsCountdown) {
    Pixels frame = Screenshot({"--watch-ad"}, 0, "200");
    if (!frame.data) {
        GTEST_SKIP() << "no display for a window here";
    }
    const auto dark = [](int r, int g, int b) {
        return r < 30 && g < 30 && b < 40;
    };
    EXPECT_GT(frame.Count(0, 0, 1280, 720, dark), 1280 * 720 * 8 / 10) << "the dark panel";
    EXPECT_EQ(frame.Count(0, 0, 1280, 720, Water), 0) << "nothing of the river shows";
    EXPECT_GT(frame.Count(380, 160, 900, 230, White), 2000) << "the title";
    EXPECT_GT(frame.Count(580, 280, 700, 430, White), 2000) << "the countdown";
    EXPECT_GT(frame.Count(1060, 40, 1240, 100,
                          [](int r, int g, int b) {
                              return r > 50 && r < 80 && g > 55 && g < 85 && b > 65 && b < 100;
                          }),
              3000)
        << "the close button";
}

// A run that stops before its frame count (a script's quit here, or the
// autopilot's finish) still writes the last frame it drew: the same picture
// as a run counted to that frame (frame 31: the quit at 0.5 s comes before
// it). A run that drew no frame at all says so and fails.
TEST_F(KayakWindow, ARunThatStopsEarlyWritesTheLastFrameItDrew) {
    const std::filesystem::path script = folder.path() / "quit.txt";
    std::ofstream(script) << "0.5 quit\n";
    Pixels quit = Screenshot({"--script", script.string()}, 0, "600");
    Pixels counted = Screenshot({}, 0, "31");
    if (!quit.data || !counted.data) {
        GTEST_SKIP() << "no display for a window here";
    }
    ASSERT_EQ(quit.width, counted.width);
    ASSERT_EQ(quit.height, counted.height);
    int differing = 0;
    for (int y = 0; y < quit.height; ++y) {
        for (int x = 0; x < quit.width; ++x) {
            const unsigned char* a = quit.At(x, y);
            const unsigned char* b = counted.At(x, y);
            differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30 ? 1 : 0;
        }
    }
    EXPECT_LT(differing, quit.width * quit.height / 100) << "the frame the run stopped in";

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
    Pixels frame = Screenshot({"--level", c.level, "--autopilot"}, 1, "300");
    if (!frame.data) {
        GTEST_SKIP() << "no display for a window here";
    }
    // The median of each channel, so a tree top reaching into the patch does
    // not move it.
    const auto skyChannel = [&](int channel) {
        std::vector<int> values;
        for (int y = 120; y < 160; ++y) {
            for (int x = 40; x < 240; ++x) {
                values.push_back(frame.At(x, y)[channel]);
            }
        }
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    EXPECT_NEAR(skyChannel(0), c.skyR, 20) << c.landscape;
    EXPECT_NEAR(skyChannel(1), c.skyG, 20) << c.landscape;
    EXPECT_NEAR(skyChannel(2), c.skyB, 20) << c.landscape;
    const auto skyLike = [&](int pr, int pg, int pb) {
        return std::abs(pr - c.skyR) + std::abs(pg - c.skyG) + std::abs(pb - c.skyB) < 40;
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

}  // namespace
