/*
 * Formats a time gap into a fixed buffer and picks its colour from the backdrop's palette. Text
 * and sign colour both follow from the gap rounded to hundredths, so they cannot disagree.
 */
#include "game/ui/GapText.h"

#include <cmath>
#include <cstdio>

namespace {

struct Palette {
    engine::Color ahead;
    engine::Color behind;
    engine::Color level;
};

constexpr Palette kRiver{{0.35f, 0.86f, 0.42f, 1.0f}, {1.0f, 0.36f, 0.33f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr Palette kPanel{
    {0.12f, 0.56f, 0.25f, 1.0f}, {0.80f, 0.20f, 0.17f, 1.0f}, {0.12f, 0.30f, 0.36f, 1.0f}};

const Palette& PaletteOf(GapText::Backdrop backdrop) {
    return backdrop == GapText::Backdrop::Panel ? kPanel : kRiver;
}

}  // namespace

GapText GapText::Of(float seconds, Backdrop backdrop) {
    GapText text;
    const Palette& palette = PaletteOf(backdrop);
    // Rounding comes first so that -0.004 reads "0.00" in the level colour rather than "-0.00" in
    // green; -0.42 becomes -42 and prints as "-0.42".
    const float hundredths = std::round(seconds * 100.0f);
    if (hundredths == 0.0f) {
        std::snprintf(text.digits.data(), text.digits.size(), "0.00");
        text.colour = palette.level;
        return text;
    }
    std::snprintf(text.digits.data(), text.digits.size(), "%+.2f", static_cast<double>(hundredths / 100.0f));
    text.colour = hundredths < 0.0f ? palette.ahead : palette.behind;
    return text;
}

engine::Color GapText::LevelColour(Backdrop backdrop) {
    return PaletteOf(backdrop).level;
}
