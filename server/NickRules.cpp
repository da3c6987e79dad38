/*
 * Checks a nick's length, then its characters, then its words, and reports the first rule broken;
 * it also draws random nicks.
 */
#include "server/NickRules.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/services/ProfanityFilter.h"

namespace social {

namespace {

// Plain ranges, as std::isalnum depends on the locale and is undefined for negative chars.
bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string NickRules::Problem(std::string_view nick) {
    if (nick.size() < kShortest || nick.size() > kLongest) {
        return "A nick has " + std::to_string(kShortest) + " to " + std::to_string(kLongest) + " characters";
    }
    if (!std::all_of(nick.begin(), nick.end(), IsLetterOrDigit)) {
        return "A nick has only the letters A to Z and a to z and the digits 0 to 9";
    }
    // The game's own name popups refuse the same words before sending.
    if (const std::vector<std::string> words = engine::ProfanityFilter::DetectProfanity(nick);
        !words.empty()) {
        return "A nick may not contain the word '" + words.front() + "'";
    }
    return {};
}

std::string NickRules::Chosen() {
    // Each thread seeds a generator of its own once, so drawing needs no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> number(1000, 9999);
    // Seven letters and four digits make 11 characters, within the longest allowed.
    return "Paddler" + std::to_string(number(random));
}

}  // namespace social
