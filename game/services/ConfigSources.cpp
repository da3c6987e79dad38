/*
 * Looks up settings in the environment first and then in a config file read once, at construction.
 * Find walks the two sources and lets a predicate accept or refuse each value; FindAddress and
 * FindSwitch call it with predicates of their own, which also log a refusal. A refused environment
 * value therefore does not hide a good one in the file.
 */
#include "game/services/ConfigSources.h"

#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/OutsideLinks.h"
#include "engine/store/Store.h"
#include "game/social/ServiceAddress.h"

namespace {

std::optional<base::ConfigFile> ReadConfigFile(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / QuillSocial::ServiceAddress::kConfigFileName;
    std::error_code ignored;
    // An empty folder would make the path relative to the working directory, so it counts as
    // having no file. A missing file is normal and stays silent. The error_code overload keeps a
    // failing check from throwing and treats it as missing too.
    if (dataDir.empty() || !std::filesystem::exists(file, ignored)) {
        return std::nullopt;
    }
    std::optional<base::ConfigFile> config = base::ConfigFile::Read(file);
    if (!config) {
        engine::Log::Warning("Could not read " + file.string() + "; the game uses its default settings");
    }
    return config;
}

// The match is exact and case-sensitive: "on" gives true, "On" gives nullopt. Blanks are not
// skipped, so the text must be trimmed beforehand.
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

}  // namespace

ConfigSources::ConfigSources(base::Environment environment, const std::filesystem::path& dataDir)
    : m_environment(std::move(environment)), m_file(ReadConfigFile(dataDir)) {}

ConfigSources ConfigSources::Current() {
    // Exists is asked before Get. Without an engine or a store the path stays empty, and
    // ReadConfigFile then returns nothing.
    const bool stored = engine::Engine::Exists() && engine::Engine::Get().HasStore();
    return ConfigSources(base::ProcessEnvironment(), stored
                                                         ? engine::Engine::Get().store().file().parent_path()
                                                         : std::filesystem::path());
}

std::optional<std::string> ConfigSources::Find(const char* variable, std::string_view key,
                                               const Usable& usable) const {
    // The predicate sees the value as the source gave it; trimming for the caller comes
    // afterwards. A predicate that compares whole words has to trim for itself, as the one in
    // FindSwitch does.
    if (std::optional<std::string> value = m_environment(variable); value && usable(*value, variable)) {
        return std::string(base::ConfigFile::Trimmed(*value));
    }
    if (!m_file) {
        return std::nullopt;
    }
    if (std::optional<std::string> value = m_file->Find(key); value && usable(*value, std::string(key))) {
        return std::string(base::ConfigFile::Trimmed(*value));
    }
    return std::nullopt;
}

std::optional<std::string> ConfigSources::FindAddress(const char* variable, std::string_view key,
                                                      std::string_view what) const {
    return Find(variable, key, [what](const std::string& value, const std::string& source) {
        if (engine::OutsideLinks::IsWebAddress(value)) {
            return true;
        }
        engine::Log::Warning("Ignoring the " + std::string(what) + " '" +
                             engine::OutsideLinks::Printable(value) + "' from " + source +
                             ": it must be an http:// or https:// address without blanks");
        return false;
    });
}

std::optional<bool> ConfigSources::FindSwitch(const char* variable, std::string_view key,
                                              std::string_view what) const {
    const std::optional<std::string> value =
        Find(variable, key, [what](const std::string& text, const std::string& source) {
            if (ParseSwitch(base::ConfigFile::Trimmed(text))) {
                return true;
            }
            engine::Log::Warning("Ignoring '" + text + "' from " + source + ": the " + std::string(what) +
                                 " switch is on or off");
            return false;
        });
    // Parsed a second time because Find hands back text. That text has already passed the
    // predicate, so nullopt means no source had a usable value, while a switch set to off comes
    // back as false.
    return value ? ParseSwitch(*value) : std::nullopt;
}
