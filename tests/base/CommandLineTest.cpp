/*
 * Checks how a base::CommandLine turns a list of words into values, switches, a request for help
 * and operands. Each case declares its flags through AddFlags before it calls Parse, and reads the
 * results only afterwards. Parse answers with an empty string on success and otherwise with a text
 * about the fault.
 */
#include "base/settings/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using Args = std::vector<std::string_view>;

// The flags of a small program.
void AddFlags(base::CommandLine& line) {
    line.AddValue("port");
    line.AddValue("seed");
    line.AddSwitch("headless");
}

TEST(CommandLineTest, ValuesComeSeparateOrAfterAnEqualsSignAndTheLastOneCounts) {
    // A declared value flag takes the next word whatever it looks like, so "--port --seed" sets
    // port to "--seed" and leaves seed unset. An empty word is a value too, distinct from a flag
    // that was not given.
    const struct {
        Args args;
        std::optional<std::string> port;
    } cases[] = {
        {{}, std::nullopt},       {{"--port", "80"}, "80"},
        {{"--port=80"}, "80"},    {{"--port", "80", "--port=81"}, "81"},
        {{"--port", "-5"}, "-5"}, {{"--port", "--seed"}, "--seed"},
        {{"--port", ""}, ""},
    };
    for (const auto& c : cases) {
        base::CommandLine line;
        AddFlags(line);
        ASSERT_EQ(line.Parse(c.args), "") << testing::PrintToString(c.args);
        EXPECT_EQ(line.Value("port"), c.port) << testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, SwitchesAndHelpAreSeenWhereverTheyStand) {
    base::CommandLine line;
    AddFlags(line);
    ASSERT_EQ(line.Parse(Args{"--port", "80", "--headless", "-h"}), "");
    EXPECT_TRUE(line.Has("headless"));
    EXPECT_TRUE(line.HelpAsked());
    EXPECT_EQ(line.Value("seed"), std::nullopt);
}

TEST(CommandLineTest, FaultsNameTheWordThatIsWrong) {
    // Without TakeOperands a bare word such as "extra" is a fault, reported like an unknown flag.
    const struct {
        Args args;
        std::string fault;
    } cases[] = {
        {{"--colour", "blue"}, "unknown option '--colour'"},
        {{"--headless", "extra"}, "unknown option 'extra'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless", "--port"}, "--port needs a value"},
        {{"--headless=no"}, "--headless takes no value"},
    };
    for (const auto& c : cases) {
        base::CommandLine line;
        AddFlags(line);
        EXPECT_THAT(line.Parse(c.args), HasSubstr(c.fault)) << testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, OperandsAreTakenAsTheyAreFromTheFirstWordThatIsNoFlag) {
    base::CommandLine line;
    AddFlags(line);
    // With operands on, "set" ends the flags: the later "--help" asks for nothing, and the last
    // "--port" neither needs a value nor replaces 80.
    line.TakeOperands();
    ASSERT_EQ(line.Parse(
                  Args{"--port", "80", "set", "Key", "text", "--help", "-2147483648", "", "[a,b]", "--port"}),
              "");
    EXPECT_EQ(line.Value("port"), "80");
    EXPECT_FALSE(line.HelpAsked());
    EXPECT_THAT(line.Operands(),
                ElementsAreArray({"set", "Key", "text", "--help", "-2147483648", "", "[a,b]", "--port"}));
}

}  // namespace
