#include "game/social/ServiceAddress.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace QuillSocial {

namespace {

std::string& CurrentAddress() {
    static std::string address(ServiceAddress::kDefault);
    return address;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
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
    std::string_view address = Trimmed(text);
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
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) {
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        engine::Log::Warning("Could not read " + file.string() +
                             "; the social service address is not taken from it");
        return std::nullopt;
    }
    for (std::string line; std::getline(in, line);) {
        const std::string_view content = Trimmed(line);
        const size_t equals = content.find('=');
        if (equals != std::string_view::npos &&
            Trimmed(content.substr(0, equals)) == ServiceAddress::kConfigKey) {
            return std::string(content.substr(equals + 1));
        }
    }
    return std::nullopt;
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

const std::string& ServiceAddress::Current() {
    return CurrentAddress();
}

}  // namespace QuillSocial
