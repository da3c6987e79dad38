/*
 * Turns "name = value" text into numbered lines and looks names up among them.
 */
#include "base/settings/ConfigFile.h"

#include <fstream>

namespace base {

namespace {

ConfigFile::Line Parsed(int number, std::string_view text) {
    // Only the first '=' splits the line, so "a = b=c" gives the name "a" and the value "b=c".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {number, std::string(text), std::nullopt};
    }
    return {number, std::string(ConfigFile::Trimmed(text.substr(0, equals))),
            std::string(ConfigFile::Trimmed(text.substr(equals + 1)))};
}

}  // namespace

std::optional<ConfigFile> ConfigFile::Read(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        return std::nullopt;
    }
    ConfigFile config;
    std::string line;
    // The number also advances on skipped lines, so it stays the line's place in the file.
    for (int number = 1; std::getline(stream, line); ++number) {
        const std::string_view text = Trimmed(line);
        if (!text.empty() && text.front() != '#') {
            config.m_lines.push_back(Parsed(number, text));
        }
    }
    return config;
}

std::string_view ConfigFile::Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " ab " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<std::string> ConfigFile::Find(std::string_view name) const {
    for (const Line& line : m_lines) {
        if (line.value && line.name == name) {
            return line.value;
        }
    }
    return std::nullopt;
}

}  // namespace base
