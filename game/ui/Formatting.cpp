#include "game/ui/Formatting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

template <class Keep>
std::string KeepOnly(std::string_view text, Keep keep) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (keep(c)) {
            kept.push_back(c);
        }
    }
    return kept;
}

}  // namespace

std::string Formatting::GetTimeAsString(float time) {
    // std::llround rounds halves away from zero, on the exact float value.
    const long long totalMilliseconds = std::llround(static_cast<double>(time) * 1000.0);
    const long long magnitude = std::llabs(totalMilliseconds);
    const long long minutes = magnitude / 60000 % 60;
    const long long seconds = magnitude / 1000 % 60;
    const long long hundredths = magnitude % 1000 / 10;
    char text[32];
    // A negative time (no time yet) keeps its sign in front rather than
    // inside every component.
    std::snprintf(text, sizeof text, "%s%lld:%02lld.%02lld", totalMilliseconds < 0 ? "-" : "", minutes,
                  seconds, hundredths);
    return text;
}

std::string Formatting::RemoveSpecialCharacters(std::string_view str) {
    return KeepOnly(str, IsAsciiLetterOrDigit);
}

std::string Formatting::RemoveSpecialCharactersAllowHashtag(std::string_view str) {
    return KeepOnly(str, [](char c) { return c == '#' || IsAsciiLetterOrDigit(c); });
}
