/*
 * Names the data folder and its settings file, and creates and checks the folder, turning each
 * failure into a StoreError with the path and the reason.
 */
#include "engine/store/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "base/settings/DataHome.h"
#include "engine/store/StoreError.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& dataDir, const std::string& reason) {
    throw StoreError("Cannot use data folder '" + dataDir.string() + "': " + reason);
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    return base::DataHome::Of("kayak");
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
    // create_directories need not fail when the path already exists as something else, so this is
    // asked separately.
    if (!std::filesystem::is_directory(dataDir, error)) {
        Fail(dataDir, "it is not a folder");
    }
    // Creating a file in a folder takes both write and search (execute) permission on it.
    if (access(dataDir.c_str(), W_OK | X_OK) != 0) {
        Fail(dataDir, std::generic_category().message(errno));
    }
}

}  // namespace engine
