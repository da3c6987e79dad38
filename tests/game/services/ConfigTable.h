#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "base/settings/Environment.h"

namespace testsupport {

// An environment that holds only `table`.
inline base::Environment TableEnvironment(std::map<std::string, std::string> table) {
    return [table = std::move(table)](const std::string& name) -> std::optional<std::string> {
        const auto found = table.find(name);
        return found != table.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
}

// `text` as the data folder's kayak.conf; none for nullptr.
inline void WriteConfigFile(const std::filesystem::path& dataDir, const char* text) {
    if (text != nullptr) {
        std::ofstream(dataDir / "kayak.conf") << text;
    }
}

}  // namespace testsupport
