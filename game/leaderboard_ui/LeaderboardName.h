#pragma once

#include <string>
#include <string_view>

namespace engine {
class Font;
}

// A player's name as a leaderboard row shows it: one line that fits its
// field whatever the service sent. Control characters and the marks that
// turn the writing direction are dropped, a character the font cannot draw
// becomes "?", and a name wider than the field is cut with "…".
class LeaderboardName {
public:
    // `fontSize` and `maxWidth` in the same units (canvas units). Reads at
    // most as far as the width allows, so a name of any length costs little.
    static std::string Clean(std::string_view name, engine::Font& font, float fontSize, float maxWidth);

    // How wide `text` is drawn, in the units of `fontSize`.
    static float Width(std::string_view text, engine::Font& font, float fontSize);

    // Characters that are never shown: C0 and C1 controls, DEL, the line and
    // paragraph separators, zero-width and byte-order marks, and every
    // direction embedding, override, isolate and mark.
    static bool IsHidden(char32_t codepoint);
};
