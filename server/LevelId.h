#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace social {

// A level's leaderboard identifier, "Level_" followed by its number, such as
// "Level_3". The database keeps only the number.
class LevelId {
public:
    // Level numbers the service accepts; the game has fifteen levels and room
    // to grow, and a bound keeps a client from opening boards without end.
    static constexpr int kHighestLevel = 999;

    // The level's number, or nullopt for any other text (no sign, no leading
    // zero, so that every level has exactly one spelling).
    static std::optional<int> Parse(std::string_view text);
    static std::string Name(int level);
};

}  // namespace social
