#pragma once

#include <string>
#include <string_view>

namespace social {

// What makes a nick acceptable: the game's own rule (ASCII letters and digits,
// at least three) with an upper bound so names fit the boards, and a filter of
// disallowed words shared with the game (engine::ProfanityFilter).
class NickRules {
public:
    static constexpr size_t kShortest = 3;
    static constexpr size_t kLongest = 16;

    // Why `nick` cannot be used, in words for the player; empty when it can.
    static std::string Problem(std::string_view nick);

    // A nick the service picks for a player who did not choose one, such as
    // "Paddler4821"; it always passes Problem.
    static std::string Chosen();
};

}  // namespace social
