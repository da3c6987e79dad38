/*
 * Checks the short notation by which a script names something to tap: links separated by slashes,
 * each with a name, an optional index in brackets and an optional text after an equals sign. The
 * tests compare parsed links field by field, look for the reason in the message when a chain is
 * malformed, and finally run targets through the script parser, which puts the line number in
 * front.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/TapTarget.h"

namespace {

using engine::TapTarget;

struct LinkCase {
    std::string name;
    // Zero stands for no index written; written ones count from 1 and are kept as they are, so
    // Row[12] gives 12.
    int index;
    // Unset when the link has no equals sign, which differs from a text that is present but has
    // nothing in it.
    std::optional<std::string> text;
};

struct ChainCase {
    const char* written;
    std::vector<LinkCase> links;
};

TEST(TapTargetTest, ReadsChainsOfNamesIndicesAndTexts) {
    // Spaces around a chain and around a text are dropped, while those inside stay: "  Anna  Bo "
    // reads as "Anna  Bo" with both inner spaces. A text of digits, as in Map_LevelNode=3, remains
    // a text and does not become an index.
    const ChainCase cases[] = {
        {"Button", {{"Button", 0, std::nullopt}}},
        {"  Popup_Pause/Button=Resume  ", {{"Popup_Pause", 0, std::nullopt}, {"Button", 0, "Resume"}}},
        {"Map_LevelNode=3", {{"Map_LevelNode", 0, "3"}}},
        {"List/Row[12]", {{"List", 0, std::nullopt}, {"Row", 12, std::nullopt}}},
        {"Row[2]=  Anna  Bo ", {{"Row", 2, "Anna  Bo"}}},
        {"Menu/Play Button", {{"Menu", 0, std::nullopt}, {"Play Button", 0, std::nullopt}}},
        {"Field=", {{"Field", 0, ""}}},
    };
    for (const ChainCase& c : cases) {
        std::string error;
        const std::optional<TapTarget> target = TapTarget::Parse(c.written, error);
        ASSERT_TRUE(target) << c.written << ": " << error;
        // Stops the test on a wrong count, since the loop below indexes both lists by the expected
        // one.
        ASSERT_EQ(target->links.size(), c.links.size()) << c.written;
        for (size_t i = 0; i < c.links.size(); ++i) {
            EXPECT_EQ(target->links[i].name, c.links[i].name) << c.written;
            EXPECT_EQ(target->links[i].index, c.links[i].index) << c.written;
            EXPECT_EQ(target->links[i].text, c.links[i].text) << c.written;
        }
    }
}

TEST(TapTargetTest, AMalformedChainSaysWhatIsWrong) {
    // Zero, a word and a missing closing bracket all give the same complaint about the index,
    // while anything left after the bracket is quoted back.
    const std::pair<const char*, const char*> cases[] = {
        {"", "needs a target"},
        {"   ", "needs a target"},
        {"Popup/", "each link needs a name"},
        {"/Button", "each link needs a name"},
        {"=Resume", "each link needs a name"},
        {"Row[0]", "whole number from 1"},
        {"Row[x]", "whole number from 1"},
        {"Row[2", "whole number from 1"},
        {"Row[2]x", "unexpected 'x'"},
    };
    for (const auto& [written, problem] : cases) {
        std::string error;
        EXPECT_FALSE(TapTarget::Parse(written, error)) << written;
        EXPECT_NE(error.find(problem), std::string::npos) << written << ": " << error;
    }
}

TEST(TapTargetTest, AScriptLineWithABadTargetOrExtraWordsIsRefused) {
    // The second case shows that the target is checked while the script is parsed, before any
    // event is fed, and that the error carries the number of the line it stands on.
    const std::pair<const char*, const char*> cases[] = {
        {"1.0 tap\n", "line 1: 'tap' needs a target"},
        {"0.5 quit\n1.0 tap Row[0]\n", "line 2: "},
        {"1.0 dump-ui now\n", "line 1: unexpected words after 'dump-ui'"},
    };
    for (const auto& [text, problem] : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(text, error)) << text;
        // Accepts the fragment anywhere in the message, so the wording around it may change.
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
    std::string error;
    const auto script = engine::InputScript::Parse("1.0 tap Popup_Pause/Button=Resume\n2.0 dump-ui\n", error);
    ASSERT_TRUE(script) << error;
    // Both actions are counted as events, and dump-ui does without a target.
    EXPECT_EQ(script->size(), 2u);
}

}  // namespace
