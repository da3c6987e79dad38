#include "engine/store/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/store/StoreError.h"

namespace engine {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

[[noreturn]] void Fail(const std::filesystem::path& dataDir, const std::string& reason) {
    throw StoreError("Cannot use data folder '" + dataDir.string() + "': " + reason);
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.is_absolute()) {
        return dataHome / "kayak";
    }
    std::string_view home = Environment("HOME");
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "kayak";
    }
    return std::filesystem::path(".") / "kayak-data";
}

std::filesystem::path DataFolder::SettingsFile(const std::filesystem::path& dataDir) {
    return dataDir / "settings.db";
}

void DataFolder::Prepare(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        Fail(dataDir, error.message());
    }
    if (!std::filesystem::is_directory(dataDir, error)) {
        Fail(dataDir, "it is not a folder");
    }
    if (access(dataDir.c_str(), W_OK | X_OK) != 0) {
        Fail(dataDir, std::generic_category().message(errno));
    }
}

}  // namespace engine
