/*
 * Checks how base::ConfigFile reads a text file into numbered name and value lines, and how Find
 * looks a name up among them. Each text goes through a real file in a temporary folder, since Read
 * takes a path.
 */
#include "base/settings/ConfigFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

using base::ConfigFile;

class ConfigFileTest : public ::testing::Test {
protected:
    std::optional<ConfigFile> ReadText(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Read opens it. Binary mode keeps the "\r\n" as written on every platform.
        std::ofstream(file, std::ios::binary) << text;
        return ConfigFile::Read(file);
    }

    testsupport::TempFolder folder;
    std::filesystem::path file = folder.path() / "settings.conf";
};

TEST_F(ConfigFileTest, KeepsEachSettingWithItsLineNumberAndSkipsCommentsAndBlankLines) {
    const std::optional<ConfigFile> config = ReadText(
        "# a comment\n"
        "\n"
        "  port =  8470 \r\n"
        "\tlisten=0.0.0.0\n"
        "   # an indented comment\n"
        "threads: 4\n"
        "empty =\n"
        "url = http://host/?a=b\n");
    ASSERT_TRUE(config);
    const struct {
        int number;
        const char* name;
        std::optional<std::string> value;
    } expected[] = {
        {3, "port", "8470"}, {4, "listen", "0.0.0.0"},       {6, "threads: 4", std::nullopt},
        {7, "empty", ""},    {8, "url", "http://host/?a=b"},
    };
    ASSERT_EQ(config->lines().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ConfigFile::Line& line = config->lines()[i];
        EXPECT_EQ(line.number, expected[i].number);
        EXPECT_EQ(line.name, expected[i].name);
        EXPECT_EQ(line.value, expected[i].value) << line.name;
    }
}

TEST_F(ConfigFileTest, FindGivesTheFirstLineThatSetsTheName) {
    // The bare "port" sets nothing, so Find passes over it to "1".
    const std::optional<ConfigFile> config = ReadText("port\nport = 1\nport = 2\n");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Find("port"), "1");
    EXPECT_EQ(config->Find("listen"), std::nullopt);
}

TEST_F(ConfigFileTest, AFileThatCannotBeOpenedReadsAsNothing) {
    EXPECT_FALSE(ConfigFile::Read(folder.path() / "missing.conf"));
}

}  // namespace
