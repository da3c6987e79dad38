/*
 * Prepares player names for a leaderboard row: drops invisible characters, replaces those the font
 * lacks and shortens what is too wide. Clean and Width both add up the advances from Measure at
 * the same rounded pixel size, so their widths agree.
 */
#include "game/leaderboard_ui/LeaderboardName.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr char32_t kEllipsis = U'\u2026';  // "…"
constexpr char32_t kMissing = U'?';

struct Drawn {
    char32_t codepoint;
    float advance;
};

// What is drawn for `codepoint` ("?" when the font has no glyph for it) and
// how far it moves the pen.
Drawn Measure(engine::Font& font, char32_t codepoint, int pixelSize) {
    const engine::Font::Glyph* glyph = font.GetGlyph(codepoint, pixelSize);
    if (glyph == nullptr) {
        // No glyph record at all: the character is kept but takes no room.
        return {codepoint, 0.0f};
    }
    // Index 0 is the font's missing-glyph slot. A space is exempt, since it must not turn into a
    // question mark.
    if (glyph->index == 0 && codepoint != U' ') {
        return Measure(font, kMissing, pixelSize);
    }
    return {codepoint, glyph->advance};
}

int PixelSize(float fontSize) {
    // Rounds to the nearest whole size, at least 1: 12.5 becomes 13 and 0.3 becomes 1.
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

}  // namespace

float LeaderboardName::Width(std::string_view text, engine::Font& font, float fontSize) {
    const int pixelSize = PixelSize(fontSize);
    float width = 0.0f;
    // Next moves i past the character it decodes, so the loop has no step of its own.
    for (size_t i = 0; i < text.size();) {
        width += Measure(font, engine::utf8::Next(text, i), pixelSize).advance;
    }
    return width;
}

bool LeaderboardName::IsHidden(char32_t c) {
    // Control codes, zero-width characters, line separators and marks that change the text
    // direction: they show no glyph of their own but could break or reorder the row.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200B || c == 0x200C || c == 0x200D ||
           c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0xFEFF;
}

std::string LeaderboardName::Clean(std::string_view name, engine::Font& font, float fontSize,
                                   float maxWidth) {
    const int pixelSize = PixelSize(fontSize);
    const float room = maxWidth - Measure(font, kEllipsis, pixelSize).advance;
    std::string shown;
    size_t fittingBytes = 0;  // how much of `shown` still leaves room for the ellipsis
    float width = 0.0f;
    for (size_t i = 0; i < name.size();) {
        const char32_t codepoint = engine::utf8::Next(name, i);
        if (IsHidden(codepoint)) {
            continue;
        }
        const Drawn drawn = Measure(font, codepoint, pixelSize);
        width += drawn.advance;
        // With 100 of room, an ellipsis of 10 and characters of 24, four fit whole at 96. A fifth
        // makes 120, so the text is cut back to three, at 72, the last length within 90. If no
        // character fits beside the ellipsis, it stands alone.
        if (width > maxWidth) {
            shown.resize(fittingBytes);
            return shown + "\u2026";
        }
        // Appends the drawn character, so a replaced one is stored as "?".
        engine::utf8::Append(shown, drawn.codepoint);
        if (width <= room) {
            fittingBytes = shown.size();
        }
    }
    return shown;
}
