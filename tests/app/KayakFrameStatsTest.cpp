/*
 * Runs the game headless as a child process and checks two command-line options, --frame-stats and
 * --render-scale, by exit code and printed text. Each test has a temp folder of its own, which is
 * the working directory and holds the data folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

class KayakFrameStats : public ::testing::Test {
protected:
    testsupport::ProgramOutcome Kayak(std::vector<std::string> args) {
        // Goes in front, so the test's own arguments follow the common ones.
        args.insert(args.begin(), {"--headless", "--data-dir", (folder.path() / "data").string()});
        return testsupport::RunProgram(KAYAK_PATH, args, folder.path());
    }

    testsupport::TempFolder folder;
};

TEST_F(KayakFrameStats, PrintsTheRunsFrameTimesAsOneJsonLineAtExit) {
    auto run = Kayak({"--frames", "5", "--frame-stats"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With exactly one newline, the whole output can be parsed as a single JSON document.
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const nlohmann::json stats = nlohmann::json::parse(run.out);
    EXPECT_EQ(stats["frames"], 5);
    for (const char* figure : {"median_ms", "p99_ms", "max_ms"}) {
        EXPECT_GT(stats[figure].get<double>(), 0.0) << figure;
        for (const char* phase : {"simulation", "ui", "effects", "shadow", "scene", "post", "swap"}) {
            // Phases need only carry the figure; its value is not checked.
            EXPECT_TRUE(stats[phase].contains(figure)) << phase << " " << figure;
        }
    }
}

TEST_F(KayakFrameStats, ARenderScaleOutsideItsRangeIsRefusedWithTheReason) {
    auto run = Kayak({"--frames", "1", "--render-scale", "2"});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--render-scale needs a number from 0.5 to 1, not '2'"));
}

}  // namespace
