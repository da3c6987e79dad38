#pragma once

#include <regex>
#include <string>
#include <vector>

namespace testsupport {

// The texts of the element at `path` (a regular expression) in each of the
// game's `dump-ui` lines in `err`, in order.
inline std::vector<std::string> DumpedTexts(const std::string& err, const std::string& path) {
    const std::regex line("ui: \\{\"path\":\"" + path + "\",[^\\n]*\"text\":\"([^\"]*)\"");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it) {
        texts.push_back((*it)[1]);
    }
    return texts;
}

}  // namespace testsupport
