#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/settings/Environment.h"

// The share of the window's width and height at which a level's graded 3D
// scene is drawn before its grading pass scales it up to the window (the
// interface is drawn at full size). From the first of these that holds a usable value:
//
//   1. the game's option --render-scale (the caller's)
//   2. the environment variable KAYAK_RENDER_SCALE
//   3. the line "render-scale=S" in "kayak.conf" in the data folder
//   4. kDefault
//
// A value that is no number from kMinimum to 1 is logged and passed over.
struct RenderScaleSetting {
    // Measured on the software rasteriser on two cores: the frame's fill
    // cost falls with the square of the scale, and at 0.75 the river keeps
    // its look while a level's frame fits the budget.
    static constexpr float kDefault = 0.75f;
    static constexpr float kMinimum = 0.5f;
    static constexpr const char* kVariable = "KAYAK_RENDER_SCALE";
    static constexpr std::string_view kKey = "render-scale";

    // The scale `text` is, or nullopt when it is no number from kMinimum to 1.
    static std::optional<float> Parse(std::string_view text);
    // The environment's, else the data folder's kayak.conf's, else kDefault.
    static float Read(const base::Environment& environment, const std::filesystem::path& dataDir);
};
