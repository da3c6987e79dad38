#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/settings/ConfigFile.h"
#include "base/settings/Environment.h"

// Where the installation's settings come from, first to last: the
// environment, then the lines of "kayak.conf" in the data folder (the file
// the service address is read from). A value that its reader refuses is
// passed over (the reader says why), and the next source asked.
class ConfigSources {
public:
    // Whether `value`, read from `source`, can be used; logs why not.
    using Usable = std::function<bool(const std::string& value, const std::string& source)>;

    // Reads the file now; an unreadable one is logged and skipped.
    ConfigSources(base::Environment environment, const std::filesystem::path& dataDir);
    // This process's environment and the data folder of the stored settings
    // (none without a store: only the environment counts). Reads the file:
    // call it when something is built, not per frame.
    static ConfigSources Current();

    // The trimmed value of `variable`, else of the file's `key`, each only
    // when `usable` takes it.
    std::optional<std::string> Find(const char* variable, std::string_view key, const Usable& usable) const;
    // The same for a web address (OutsideLinks::IsWebAddress); `what` names
    // it in the log line of an address passed over.
    std::optional<std::string> FindAddress(const char* variable, std::string_view key,
                                           std::string_view what) const;
    // The same for a switch: "on", "1", "true" or "yes", and "off", "0",
    // "false" or "no"; `what` names it in the log line of a value passed over.
    std::optional<bool> FindSwitch(const char* variable, std::string_view key, std::string_view what) const;

private:
    base::Environment m_environment;
    std::optional<base::ConfigFile> m_file;
};
