#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A configuration file of "name = value" lines, as the programs read them.
// Blank lines and lines whose first character is '#' are skipped; what is
// left of a line is kept with its number, so that a caller can say where a
// fault is or skip what it does not know.
class ConfigFile {
public:
    struct Line {
        int number = 0;  // counted from 1
        std::string name;
        // Trimmed; nullopt when the line has no '=' (`name` is then the whole line).
        std::optional<std::string> value;
    };

    // nullopt when the file cannot be opened.
    static std::optional<ConfigFile> Read(const std::filesystem::path& file);
    // `text` without the spaces, tabs and line ends around it, as
    // names and values are read.
    static std::string_view Trimmed(std::string_view text);

    // In the file's order.
    const std::vector<Line>& lines() const { return m_lines; }
    // The value of the first line that sets `name`.
    std::optional<std::string> Find(std::string_view name) const;

private:
    std::vector<Line> m_lines;
};

}  // namespace base
