#pragma once

#include <filesystem>

namespace engine {

// Where an installation keeps its files between runs.
class DataFolder {
public:
    // $XDG_DATA_HOME/kayak when that is set to an absolute path, else
    // $HOME/.local/share/kayak, else ./kayak-data.
    static std::filesystem::path Default();
    static std::filesystem::path SettingsFile(const std::filesystem::path& dataDir);
    // Creates the folder and its parents if missing; throws StoreError when it
    // cannot, or when the path is not a folder this process can write to.
    static void Prepare(const std::filesystem::path& dataDir);
};

}  // namespace engine
