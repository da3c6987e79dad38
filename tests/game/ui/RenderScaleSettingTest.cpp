/*
 * Checks how a render scale is parsed from text, and which source supplies it when the
 * environment, the config file and the default disagree. Both tests walk a table of cases; the
 * second hands Read a table in place of the process environment and a folder of its own.
 */
#include "game/ui/RenderScaleSetting.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/game/services/ConfigTable.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(RenderScaleSettingTest, ParsesANumberFromHalfToOneAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<float> scale;
    };
    // Both ends of the range count, and a value outside it is refused, not clamped. NaN has a row
    // because it compares false with every number, so a check for too small or too large alone
    // would let it in.
    for (const Case& c : {Case{"0.75", 0.75f}, Case{" 1 ", 1.0f}, Case{"0.5", 0.5f},
                          Case{"0.49", std::nullopt}, Case{"1.5", std::nullopt}, Case{"0.75x", std::nullopt},
                          Case{"", std::nullopt}, Case{"nan", std::nullopt}}) {
        EXPECT_EQ(RenderScaleSetting::Parse(c.text), c.scale) << "'" << c.text << "'";
    }
}

// The environment first, then the data folder's kayak.conf, then the
// default; a value out of range is passed over for the next source.
TEST(RenderScaleSettingTest, ComesFromTheFirstSourceThatHoldsAUsableScale) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* file;  // nullptr: no kayak.conf
        float scale;
    };
    const Case cases[] = {
        {"nothing set", {}, nullptr, RenderScaleSetting::kDefault},
        {"the file", {}, "# ours\nrender-scale = 1\n", 1.0f},
        {"the environment over the file", {{"KAYAK_RENDER_SCALE", "0.6"}}, "render-scale=1\n", 0.6f},
        {"a bad environment value falls through to the file",
         {{"KAYAK_RENDER_SCALE", "4"}},
         "render-scale=0.9\n",
         0.9f},
        {"a bad file value gives the default", {}, "render-scale=tiny\n", RenderScaleSetting::kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps one row's file from reaching the next.
        testsupport::TempFolder folder;
        testsupport::WriteConfigFile(folder.path(), c.file);
        EXPECT_FLOAT_EQ(RenderScaleSetting::Read(testsupport::TableEnvironment(c.environment), folder.path()),
                        c.scale);
    }
}

}  // namespace
