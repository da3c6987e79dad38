#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/PngScreenshot.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::Picture;
using testsupport::Rgb;

// A race of the real game in a window, 5 s after the curtain lifts (autopilot,
// stopped unfinished): the last frame as the player sees it, at 1280x720.
// Empty without a display.
Picture RaceFrame(const std::string& level, const std::string& frames) {
    testsupport::TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    const testsupport::ProgramOutcome run = testsupport::RunInWindow(
        RUN_WITH_DISPLAY, KAYAK_PATH,
        {"--data-dir", (folder.path() / "data").string(), "--frames", frames, "--screenshot", shot.string(),
         "--level", level, "--autopilot", "--draw-every", testsupport::kDrawEvery},
        folder.path());
    if (run.err.find("needs a window") != std::string::npos) {
        return {};
    }
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr("Wrote screenshot"));
    return testsupport::ReadPng(shot);
}

int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The pixel at `share` (0..1) of the patch's pixels ordered by brightness:
// low shares are the clear sky, high ones the clouds.
Rgb ByBrightness(const Picture& frame, int x0, int y0, int x1, int y1, float share) {
    std::vector<Rgb> pixels;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            pixels.push_back(frame.At(static_cast<float>(x), static_cast<float>(y)));
        }
    }
    const auto at = pixels.begin() + static_cast<long>(share * static_cast<float>(pixels.size() - 1));
    std::nth_element(pixels.begin(), at, pixels.end(),
                     [](const Rgb& a, const Rgb& b) { return Brightness(a) < Brightness(b); });
    return *at;
}

struct SkyCase {
    const char* level;
    const char* landscape;
    Rgb zenith;  // the landscape's sky overhead
};

void PrintTo(const SkyCase& c, std::ostream* os) {
    *os << c.landscape;
}

class KayakSky : public ::testing::TestWithParam<SkyCase> {};

// The sky left of the timer, above the trees: its clear part deepens from the
// haze near the horizon towards the landscape's colour overhead, and clouds
// stand out brighter than it.
TEST_P(KayakSky, DeepensUpwardsAndCarriesClouds) {
    const SkyCase& c = GetParam();
    const Picture frame = RaceFrame(c.level, "300");
    if (frame.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    const Rgb clearHigh = ByBrightness(frame, 20, 0, 480, 30, 0.1f);
    const Rgb clearLow = ByBrightness(frame, 40, 120, 240, 160, 0.1f);
    EXPECT_LT(Distance(clearHigh, c.zenith) + 15, Distance(clearLow, c.zenith)) << c.landscape;
    const Rgb cloud = ByBrightness(frame, 20, 0, 480, 160, 0.97f);
    EXPECT_GT(Brightness(cloud) - Brightness(clearHigh), 60) << c.landscape;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KayakSky,
    ::testing::Values(SkyCase{"3", "jungle", {71, 128, 209}}, SkyCase{"8", "winter", {128, 163, 214}},
                      SkyCase{"13", "volcanic", {41, 23, 26}}, SkyCase{"9", "swamp", {92, 117, 122}}),
    [](const ::testing::TestParamInfo<SkyCase>& info) { return std::string(info.param.landscape); });

// The tutorial's boost pad, ahead of the kayak 7 s into the run: its warm
// base and its bright chevrons show, unlike the plain water round it.
TEST(KayakBoostPad, ShowsGlowingChevronsOnAWarmBase) {
    const Picture frame = RaceFrame("tutorial", "420");
    if (frame.empty()) {
        GTEST_SKIP() << "no display for a window here";
    }
    const auto base = [](const Rgb& p) {
        return p.r > 200 && p.g > 70 && p.g < 170 && p.b < 90;
    };
    const auto chevron = [](const Rgb& p) {
        return p.r > 220 && p.g > 200 && p.b < 180;
    };
    EXPECT_GT(frame.Count(560, 270, 760, 320, base), 200);
    EXPECT_GT(frame.Count(560, 270, 760, 320, chevron), 100);
}

}  // namespace
