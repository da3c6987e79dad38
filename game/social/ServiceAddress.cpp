/*
 * Picks the social service's base address and holds it for the whole process. Resolve goes through
 * the sources in order and passes each text to Usable, which trims, checks and logs it; the first
 * one accepted wins. Configure hands the result to Use, which overwrites the one string that
 * Current reads.
 */
#include "game/social/ServiceAddress.h"

#include <cstdlib>
#include <system_error>

#include "base/settings/ConfigFile.h"
#include "engine/core/Log.h"

namespace QuillSocial {

namespace {

std::string& CurrentAddress() {
    // Built on first use, so Current already answers with the default if it is asked before
    // Configure has run.
    static std::string address(ServiceAddress::kDefault);
    return address;
}

bool HasWebScheme(std::string_view address) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (address.starts_with(scheme) && address.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

// The address `text` names, ready to have paths appended, or nothing (logged)
// when it is not a web address.
std::optional<std::string> Usable(std::string_view text, const std::string& source) {
    std::string_view address = base::ConfigFile::Trimmed(text);
    while (address.ends_with('/')) {
        address.remove_suffix(1);
    }
    if (!HasWebScheme(address)) {
        engine::Log::Warning("Ignoring the social service address '" + std::string(text) + "' from " +
                             source + ": it must start with https:// or http://");
        return std::nullopt;
    }
    engine::Log::Info("Social service: " + std::string(address) + " (from " + source + ")");
    return std::string(address);
}

// The value of the address line in the config file, if the file has one.
std::optional<std::string> ReadConfigFile(const std::filesystem::path& file) {
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined counts as no file and is passed over without a log line.
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) {
        return std::nullopt;
    }
    const std::optional<base::ConfigFile> config = base::ConfigFile::Read(file);
    if (!config) {
        engine::Log::Warning("Could not read " + file.string() +
                             "; the social service address is not taken from it");
        return std::nullopt;
    }
    return config->Find(ServiceAddress::kConfigKey);
}

}  // namespace

std::string ServiceAddress::Resolve(const std::optional<std::string>& flag,
                                    const std::filesystem::path& dataDir) {
    if (flag) {
        if (auto address = Usable(*flag, "the --service-url option")) {
            return *address;
        }
    }
    const char* environment = std::getenv(kEnvironmentVariable);
    // A variable set to an empty text counts as unset, which spares the warning Usable would log
    // for it.
    if (environment != nullptr && *environment != '\0') {
        if (auto address =
                Usable(environment, std::string("the environment variable ") + kEnvironmentVariable)) {
            return *address;
        }
    }
    const std::filesystem::path file = dataDir / kConfigFileName;
    if (auto line = ReadConfigFile(file)) {
        if (auto address = Usable(*line, file.string())) {
            return *address;
        }
    }
    engine::Log::Info("Social service: " + std::string(kDefault) + " (the default)");
    return std::string(kDefault);
}

void ServiceAddress::Configure(const std::optional<std::string>& flag, const std::filesystem::path& dataDir) {
    Use(Resolve(flag, dataDir));
}

void ServiceAddress::Use(std::string address) {
    CurrentAddress() = std::move(address);
}

// The reference is to the shared string itself, so a later Use changes what it shows; copy it to
// keep an address.
const std::string& ServiceAddress::Current() {
    return CurrentAddress();
}

}  // namespace QuillSocial
