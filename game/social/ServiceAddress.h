#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace QuillSocial {

// Where the social service lives: an http or https origin. Chosen once at
// start from the first of these that holds a usable address:
//
//   1. the command line's --service-url ADDRESS
//   2. the environment variable KAYAK_SERVICE_URL
//   3. a line "service-url=ADDRESS" in "kayak.conf" in the data folder
//      (other lines, comments starting with '#' among them, are skipped)
//   4. kDefault, an address that never resolves, so the game plays offline
//
// An unusable address (not http or https) is logged and the next source is
// asked. Trailing slashes are dropped, since paths are appended unchanged.
class ServiceAddress {
public:
    static constexpr std::string_view kDefault = "https://social.kayak-game.invalid";
    static constexpr const char* kEnvironmentVariable = "KAYAK_SERVICE_URL";
    static constexpr std::string_view kConfigFileName = "kayak.conf";
    static constexpr std::string_view kConfigKey = "service-url";

    // The address the sources above give; logs which one it took.
    static std::string Resolve(const std::optional<std::string>& flag, const std::filesystem::path& dataDir);
    // Resolves the address and uses it from now on.
    static void Configure(const std::optional<std::string>& flag, const std::filesystem::path& dataDir);
    static void Use(std::string address);
    // The address in use: the last one set, else kDefault.
    static const std::string& Current();
};

}  // namespace QuillSocial
