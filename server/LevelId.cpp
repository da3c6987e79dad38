/*
 * Turns a level's number into its text and back, accepting only the numbers 1 to 999.
 */
#include "server/LevelId.h"

#include <charconv>

namespace social {

namespace {

constexpr std::string_view kPrefix = "Level_";

}  // namespace

std::optional<int> LevelId::Parse(std::string_view text) {
    if (!text.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(kPrefix.size());
    // from_chars would take a minus sign or leading zeros, so "Level_-3" and "Level_03" are
    // refused here.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') {
        return std::nullopt;
    }
    int level = 0;
    auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // Text left over, as in "Level_3x", or a number too large for an int fails here too.
    if (problem != std::errc{} || end != digits.data() + digits.size() || level > kHighestLevel) {
        return std::nullopt;
    }
    return level;
}

std::string LevelId::Name(int level) {
    return std::string(kPrefix) + std::to_string(level);
}

}  // namespace social
