#include "game/ui/SettingsConfig.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/services/ConfigSources.h"

namespace {

std::optional<bool> ParseSwitch(std::string_view text) {
    for (std::string_view on : {"1", "on", "true", "yes"}) {
        if (text == on) {
            return true;
        }
    }
    for (std::string_view off : {"0", "off", "false", "no"}) {
        if (text == off) {
            return false;
        }
    }
    return std::nullopt;
}

bool UsableSwitch(const std::string& value, const std::string& source) {
    if (ParseSwitch(base::ConfigFile::Trimmed(value))) {
        return true;
    }
    engine::Log::Warning("Ignoring '" + value + "' from " + source + ": the developer buttons are on or off");
    return false;
}

SettingsConfig ReadFrom(const ConfigSources& sources) {
    SettingsConfig settings;
    if (auto address = sources.FindAddress(SettingsConfig::kMoreGamesVariable, SettingsConfig::kMoreGamesKey,
                                           "more-games address")) {
        settings.moreGamesURL = *address;
    }
    if (auto shown = sources.Find(SettingsConfig::kDeveloperButtonsVariable,
                                  SettingsConfig::kDeveloperButtonsKey, UsableSwitch)) {
        settings.developerButtons = *ParseSwitch(*shown);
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
