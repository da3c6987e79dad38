#include "server/NickRules.h"

#include <algorithm>
#include <array>
#include <random>

namespace social {

namespace {

// Matched anywhere in the nick, ignoring letter case. Kept short on purpose:
// a longer list blocks innocent names that merely contain one of its words.
constexpr std::array<std::string_view, 16> kDisallowedWords = {
    "fuck", "shit", "cunt", "bitch", "whore", "slut", "nazi",   "hitler",
    "rape", "porn", "dick", "cock",  "pussy", "wank", "nigger", "faggot",
};

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace

std::string NickRules::Problem(std::string_view nick) {
    if (nick.size() < kShortest || nick.size() > kLongest) {
        return "A nick has " + std::to_string(kShortest) + " to " + std::to_string(kLongest) + " characters";
    }
    if (!std::all_of(nick.begin(), nick.end(), IsLetterOrDigit)) {
        return "A nick has only the letters A to Z and a to z and the digits 0 to 9";
    }
    const std::string lower = Lowercase(nick);
    for (std::string_view word : kDisallowedWords) {
        if (lower.find(word) != std::string::npos) {
            return "A nick may not contain the word '" + std::string(word) + "'";
        }
    }
    return {};
}

std::string NickRules::Chosen() {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> number(1000, 9999);
    return "Paddler" + std::to_string(number(random));
}

}  // namespace social
