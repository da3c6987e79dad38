#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelDescription.h"

namespace content {

// Reads a level file (the format is in content/levels/README.md). A file with
// any fault is refused as a whole: every fault found is appended to `problems`
// as "<file>: <where>: <what>", for example
// "level3.json: objects[4].type: unknown object type 'geyzer'; ...", and
// logged as an error.
class LevelFile {
public:
    static std::optional<LevelDescription> Load(const std::filesystem::path& path,
                                                std::vector<std::string>& problems);
    static std::optional<LevelDescription> Parse(std::string_view text, std::string_view fileName,
                                                 std::vector<std::string>& problems);
};

}  // namespace content
