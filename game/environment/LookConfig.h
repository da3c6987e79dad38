#pragma once

#include <filesystem>
#include <string_view>

#include "base/settings/Environment.h"

// The two costly passes of a level's look, each of which a slow device can
// switch off: the sun's shadows and the follow camera's colour grading. From
// the installation's configuration (ConfigSources): the environment
// variables KAYAK_SHADOWS and KAYAK_COLOR_GRADING, else the lines
// "shadows=off" and "color-grading=off" of kayak.conf; both on by default.
struct LookConfig {
    static constexpr const char* kShadowsVariable = "KAYAK_SHADOWS";
    static constexpr const char* kColorGradingVariable = "KAYAK_COLOR_GRADING";
    static constexpr std::string_view kShadowsKey = "shadows";
    static constexpr std::string_view kColorGradingKey = "color-grading";

    bool shadows = true;
    bool colorGrading = true;

    static LookConfig Read(const base::Environment& environment, const std::filesystem::path& dataDir);
    // From ConfigSources::Current(): reads the file, so call it when a level
    // starts, not per frame.
    static LookConfig Current();
};
