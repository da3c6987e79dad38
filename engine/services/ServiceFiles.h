#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the local services keep their files: beside the stored settings, in
// the installation's data folder (a test's temporary folder in tests).
class ServiceFiles {
public:
    // `name` in the running engine's data folder; empty when there is no
    // engine or it has no store, so the caller keeps nothing on disk.
    static std::filesystem::path InDataFolder(std::string_view name);
};

}  // namespace engine
