/*
 * Runs the text helpers for race times and typed names against two tables of inputs and expected
 * texts, each row as a test of its own.
 */
#include <gtest/gtest.h>

#include "game/ui/Formatting.h"

namespace {

struct TimeCase {
    float seconds;
    const char* text;
};

class RaceTimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(RaceTimeText, RoundsToMillisecondsThenShowsHundredths) {
    EXPECT_EQ(Formatting::GetTimeAsString(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Formatting, RaceTimeText,
                         ::testing::Values(TimeCase{0.0f, "0:00.00"}, TimeCase{65.4321f, "1:05.43"},
                                           TimeCase{9.999f, "0:09.99"}, TimeCase{59.9996f, "1:00.00"},
                                           TimeCase{3725.5f, "2:05.50"}, TimeCase{45.67f, "0:45.67"},
                                           TimeCase{-0.01f, "-0:00.01"}));

struct FilterCase {
    const char* typed;
    const char* plain;
    const char* withHashtag;
};

class NameFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilters, KeepOnlyAsciiLettersAndDigits) {
    EXPECT_EQ(Formatting::RemoveSpecialCharacters(GetParam().typed), GetParam().plain);
    EXPECT_EQ(Formatting::RemoveSpecialCharactersAllowHashtag(GetParam().typed), GetParam().withHashtag);
}

// The escaped bytes are all outside ASCII, so a letter stored as two of them disappears whole and
// leaves no stray byte behind.
INSTANTIATE_TEST_SUITE_P(Formatting, NameFilters,
                         ::testing::Values(FilterCase{"Ann-Marie 2", "AnnMarie2", "AnnMarie2"},
                                           FilterCase{"bob#1234!", "bob1234", "bob#1234"},
                                           FilterCase{"!?- .", "", ""},
                                           FilterCase{"\xc3\xa9\xc3\xa8", "", ""},
                                           FilterCase{"Zo\xc3\xab", "Zo", "Zo"}, FilterCase{"", "", ""}));

}  // namespace
