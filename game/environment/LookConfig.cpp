/*
 * Read and Current differ only in the sources they pass to ReadFrom, which starts from the
 * defaults and overwrites what the sources name.
 */
#include "game/environment/LookConfig.h"

#include "game/services/ConfigSources.h"

namespace {

LookConfig ReadFrom(const ConfigSources& sources) {
    LookConfig config;
    // Tests whether a setting was found, not its value: a found "off" still enters and stores
    // false.
    if (auto shadows = sources.FindSwitch(LookConfig::kShadowsVariable, LookConfig::kShadowsKey, "shadows")) {
        config.shadows = *shadows;
    }
    if (auto grading = sources.FindSwitch(LookConfig::kColorGradingVariable, LookConfig::kColorGradingKey,
                                          "colour grading")) {
        config.colorGrading = *grading;
    }
    return config;
}

}  // namespace

LookConfig LookConfig::Read(const base::Environment& environment, const std::filesystem::path& dataDir) {
    return ReadFrom(ConfigSources(environment, dataDir));
}

LookConfig LookConfig::Current() {
    return ReadFrom(ConfigSources::Current());
}
