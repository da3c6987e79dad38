#include "game/ui/SettingsConfig.h"

#include <optional>
#include <system_error>

#include "base/settings/ConfigFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/social/ServiceAddress.h"

namespace {

std::optional<base::ConfigFile> ReadConfigFile(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / QuillSocial::ServiceAddress::kConfigFileName;
    std::error_code ignored;
    if (dataDir.empty() || !std::filesystem::exists(file, ignored)) {
        return std::nullopt;
    }
    std::optional<base::ConfigFile> config = base::ConfigFile::Read(file);
    if (!config) {
        engine::Log::Warning("Could not read " + file.string() + "; the settings popup uses its defaults");
    }
    return config;
}

// The value of the environment variable, else of the file's line, each only
// when `usable` accepts it.
template <class Usable>
std::optional<std::string> FirstUsable(const base::Environment& environment, const char* variable,
                                       const std::optional<base::ConfigFile>& config, std::string_view key,
                                       Usable usable) {
    if (std::optional<std::string> value = environment(variable); value && usable(*value, variable)) {
        return value;
    }
    if (!config) {
        return std::nullopt;
    }
    if (std::optional<std::string> value = config->Find(key); value && usable(*value, std::string(key))) {
        return value;
    }
    return std::nullopt;
}

bool UsableAddress(const std::string& value, const std::string& source) {
    if (SettingsConfig::IsWebAddress(value)) {
        return true;
    }
    engine::Log::Warning("Ignoring the more-games address '" + value + "' from " + source +
                         ": it must be an http:// or https:// address without blanks");
    return false;
}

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

}  // namespace

SettingsConfig SettingsConfig::Read(const base::Environment& environment,
                                    const std::filesystem::path& dataDir) {
    const std::optional<base::ConfigFile> config = ReadConfigFile(dataDir);
    SettingsConfig settings;
    if (auto address = FirstUsable(environment, kMoreGamesVariable, config, kMoreGamesKey, UsableAddress)) {
        settings.moreGamesURL = base::ConfigFile::Trimmed(*address);
    }
    if (auto shown =
            FirstUsable(environment, kDeveloperButtonsVariable, config, kDeveloperButtonsKey, UsableSwitch)) {
        settings.developerButtons = *ParseSwitch(base::ConfigFile::Trimmed(*shown));
    }
    return settings;
}

SettingsConfig SettingsConfig::Current() {
    engine::Engine& engine = engine::Engine::Get();
    const std::filesystem::path dataDir =
        engine.HasStore() ? engine.store().file().parent_path() : std::filesystem::path();
    return Read(base::ProcessEnvironment(), dataDir);
}

bool SettingsConfig::IsWebAddress(std::string_view text) {
    text = base::ConfigFile::Trimmed(text);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    for (std::string_view scheme : {"https://", "http://"}) {
        if (text.starts_with(scheme) && text.size() > scheme.size() && text[scheme.size()] != '/') {
            return true;
        }
    }
    return false;
}
