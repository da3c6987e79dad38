/*
 * Runs a table of texts through the filter and compares the words it reports, and their order,
 * with the expected list.
 */
#include "engine/services/ProfanityFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ProfanityFilter;

struct FilterCase {
    const char* text;
    std::vector<std::string> found;
};

class ProfanityFilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(ProfanityFilterCases, FindsTheListedWordsAnywhereInTheTextInTheFiltersOrder) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(ProfanityFilter::DetectProfanity(c.text), c.found);
    // The yes-or-no answer must agree with the list for every text.
    EXPECT_EQ(ProfanityFilter::ContainsProfanity(c.text), !c.found.empty());
}

// Case is ignored, a word inside a longer one counts, a repeated word is reported once, and a
// space inside a word hides it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProfanityFilterCases,
    testing::Values(FilterCase{"Anna", {}}, FilterCase{"", {}}, FilterCase{"Scunthorpe", {"cunt"}},
                    FilterCase{"xxSHITxx", {"shit"}},
                    // The filter's order, not the text's: "shit" comes before "porn" in the list.
                    FilterCase{"pornshit", {"shit", "porn"}}, FilterCase{"Nazinazi", {"nazi"}},
                    FilterCase{"fuc k", {}}));

}  // namespace
