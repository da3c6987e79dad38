/*
 * Fills a SettingsConfig from the configuration sources. Read and Current differ only in the
 * sources they pass to ReadFrom, so both follow the same rules.
 */
#include "game/ui/SettingsConfig.h"

#include "game/services/ConfigSources.h"

namespace {

SettingsConfig ReadFrom(const ConfigSources& sources) {
    SettingsConfig settings;
    // Each setting is looked up by itself: a missing address keeps its default and does not affect
    // the switch below.
    if (auto address = sources.FindAddress(SettingsConfig::kMoreGamesVariable, SettingsConfig::kMoreGamesKey,
                                           "more-games address")) {
        settings.moreGamesURL = *address;
    }
    if (auto shown = sources.FindSwitch(SettingsConfig::kDeveloperButtonsVariable,
                                        SettingsConfig::kDeveloperButtonsKey, "developer buttons")) {
        settings.developerButtons = *shown;
    }
    return settings;
}

}  // namespace

SettingsConfig SettingsConfig::Read(const base::Environment& environment,
                                    const std::filesystem::path& dataDir) {
    return ReadFrom(ConfigSources(environment, dataDir));
}

SettingsConfig SettingsConfig::Current() {
    return ReadFrom(ConfigSources::Current());
}
