/*
 * Searches a text for the words of a fixed list, as plain substrings. ContainsProfanity stops at
 * the first hit, while DetectProfanity tries the whole list and collects the matches.
 */
#include "engine/services/ProfanityFilter.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Kept short on purpose: a longer list blocks innocent names that merely
// contain one of its words.
constexpr std::array<std::string_view, 16> kDisallowedWords = {
    "fuck", "shit", "cunt", "bitch", "whore", "slut", "nazi",   "hitler",
    "rape", "porn", "dick", "cock",  "pussy", "wank", "nigger", "faggot",
};

char LowerAscii(char c) {
    // Independent of the locale; bytes outside A to Z, including those of UTF-8 letters, pass
    // unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Contains(std::string_view text, std::string_view word) {
    const auto sameLetter = [](char a, char b) {
        // Only the text's letter is lowered, so the listed words must be in lower case to match at
        // all.
        return LowerAscii(a) == b;
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), sameLetter) != text.end();
}

}  // namespace

bool ProfanityFilter::ContainsProfanity(std::string_view text) {
    return std::any_of(kDisallowedWords.begin(), kDisallowedWords.end(),
                       [text](std::string_view word) { return Contains(text, word); });
}

std::vector<std::string> ProfanityFilter::DetectProfanity(std::string_view text) {
    std::vector<std::string> found;
    for (std::string_view word : kDisallowedWords) {
        if (Contains(text, word)) {
            found.emplace_back(word);
        }
    }
    return found;
}

}  // namespace engine
