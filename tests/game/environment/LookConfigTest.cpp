#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/environment/LookConfig.h"
#include "tests/game/services/ConfigTable.h"
#include "tests/support/TempFolder.h"

namespace {

// The environment first, then the data folder's kayak.conf; both passes on
// unless one of them switches a pass off, and a value that is neither on
// nor off is passed over with a warning.
TEST(LookConfigTest, EachPassIsOnUnlessTheFirstUsableSourceSwitchesItOff) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* file;  // nullptr: no kayak.conf
        bool shadows;
        bool grading;
        bool warned;
    };
    const Case cases[] = {
        {"nothing set", {}, nullptr, true, true, false},
        {"the file", {}, "# slow tablet\nshadows = off\ncolor-grading=off\n", false, false, false},
        {"one of the two", {}, "color-grading=no\n", true, false, false},
        {"the environment over the file",
         {{"KAYAK_SHADOWS", "on"}, {"KAYAK_COLOR_GRADING", "0"}},
         "shadows=off\ncolor-grading=on\n",
         true,
         false,
         false},
        {"a bad value falls through to the file",
         {{"KAYAK_SHADOWS", "maybe"}},
         "shadows=false\n",
         false,
         true,
         true},
        {"a bad value alone keeps the default", {}, "color-grading=dim\n", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        testsupport::TempFolder folder;
        testsupport::WriteConfigFile(folder.path(), c.file);
        const LookConfig config =
            LookConfig::Read(testsupport::TableEnvironment(c.environment), folder.path());
        EXPECT_EQ(config.shadows, c.shadows);
        EXPECT_EQ(config.colorGrading, c.grading);
        EXPECT_EQ(log.Contains("switch is on or off", engine::LogLevel::Warning), c.warned);
    }
}

}  // namespace
