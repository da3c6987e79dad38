#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <memory>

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
    // The game in a real window on a virtual display; skipped without one.
    Pixels Screenshot(const std::vector<std::string>& extra) {
        const std::filesystem::path shot = folder.path() / "shot.png";
        // The GL driver and the desktop bus leak at exit from libraries already
        // unloaded, which a sanitizer build would report as ours.
        std::vector<std::string> args = {"LSAN_OPTIONS=detect_leaks=0",
                                         RUN_WITH_DISPLAY,
                                         KAYAK_PATH,
                                         "--data-dir",
                                         (folder.path() / "data").string(),
                                         "--frames",
                                         "90",
                                         "--screenshot",
                                         shot.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = testsupport::RunProgram("/usr/bin/env", args, folder.path());
        if (run.exitCode != 0 && run.err.find("needs a window") != std::string::npos) {
            return {};
        }
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("Wrote screenshot"));
        Pixels pixels;
        int channels = 0;
        pixels.data.reset(stbi_load(shot.string().c_str(), &pixels.width, &pixels.height, &channels, 3));
        return pixels;
    }

    testsupport::TempFolder folder;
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

}  // namespace
