/*
 * Checks the text and colour made from a time gap, with each case run on both backdrops. The
 * expected colours come from gaps of one second either way, so the shades can change as long as
 * ahead stays greener and behind redder.
 */
#include "game/ui/GapText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GapTextTest, AheadIsGreenWithAMinusBehindRedWithAPlusAndLevelWithout) {
    struct Case {
        float seconds;
        const char* text;
        int sign;  // -1 ahead, 1 behind, 0 level
    };
    // The sign follows the rounded value: 0.004 and -0.004 both become 0.00 and count as level,
    // with no sign, while -0.006 becomes -0.01 and counts as ahead.
    const Case cases[] = {{-0.42f, "-0.42", -1},  {0.31f, "+0.31", 1},     {0.0f, "0.00", 0},
                          {0.004f, "0.00", 0},    {-0.004f, "0.00", 0},    {-0.006f, "-0.01", -1},
                          {12.345f, "+12.35", 1}, {-123.4f, "-123.40", -1}};
    for (const GapText::Backdrop backdrop : {GapText::Backdrop::River, GapText::Backdrop::Panel}) {
        const GapText ahead = GapText::Of(-1.0f, backdrop);
        const GapText behind = GapText::Of(1.0f, backdrop);
        EXPECT_GT(ahead.colour.g, ahead.colour.r) << "green";
        EXPECT_GT(behind.colour.r, behind.colour.g) << "red";
        for (const Case& c : cases) {
            const GapText text = GapText::Of(c.seconds, backdrop);
            EXPECT_EQ(std::string(text.c_str()), c.text) << c.seconds;
            const engine::Color expected = c.sign < 0   ? ahead.colour
                                           : c.sign > 0 ? behind.colour
                                                        : GapText::LevelColour(backdrop);
            EXPECT_EQ(text.colour.r, expected.r) << c.seconds;
            EXPECT_EQ(text.colour.g, expected.g) << c.seconds;
        }
    }
}

}  // namespace
