#pragma once

#include <string>
#include <string_view>

// Text shared by the race HUD, the end popup, the leaderboards and the name
// fields.
class Formatting {
public:
    // "m:ss.hh" after rounding to whole milliseconds; whole hours are not
    // shown (3725.5 s reads 2:05.50).
    static std::string GetTimeAsString(float time);
    // Only ASCII letters and digits remain.
    static std::string RemoveSpecialCharacters(std::string_view str);
    // ASCII letters, digits and '#' remain (a friend is typed nick#1234).
    static std::string RemoveSpecialCharactersAllowHashtag(std::string_view str);
};
