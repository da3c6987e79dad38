/*
 * Runs the real save tool as a child process and checks its exit code, its exact output and what
 * stays stored between calls. Each call is a new process, so a value that is read back has been
 * through the settings file on disk. Two tests go beyond the tool: one stores a vector array
 * through engine::Store, and one launches the game on a folder the tool has prepared. Code 0 means
 * done, 1 means that the request could not be met, and 2 means that the command line was wrong.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Outcome = testsupport::ProgramOutcome;

class KayakSaveTest : public ::testing::Test {
protected:
    // Runs the real tool on this test's data folder.
    Outcome Save(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--data-dir", dataDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTool(all);
    }

    // Adds nothing to the arguments, for the cases where the data folder option is itself under
    // test, points elsewhere or is left out.
    Outcome RunTool(const std::vector<std::string>& args) {
        return testsupport::RunProgram(KAYAK_SAVE_PATH, args, folder.path());
    }

    testsupport::TempFolder folder;
    // Built from folder, which must therefore be declared first. The directory is not created
    // here, and the test of reading where nothing is stored relies on that.
    std::filesystem::path dataDir = folder.path() / "data";
};

struct SetCase {
    const char* kind;
    const char* input;
    const char* printed;
};

TEST_F(KayakSaveTest, SetThenGetPrintsTheValue) {
    // The numbers sit at the edges of their types: the smallest 32-bit int, a zero that must keep
    // its sign, a float too small for full precision, and the largest float. All rows write the
    // same key, so a set must also replace a value of another kind. The empty text still prints
    // its line break and exits with 0, unlike a missing key.
    const SetCase cases[] = {
        {"int", "2", "2"},
        {"int", "-2147483648", "-2147483648"},
        {"float", "0.1", "0.1"},
        {"float", "-0", "-0"},
        {"float", "1e-40", "1e-40"},
        {"float", "3.4028235e38", "3.4028235e+38"},
        {"text", "two words", "two words"},
        {"text", "", ""},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.input);
        EXPECT_EQ(Save({"set", "Key", c.kind, c.input}).exitCode, 0);
        Outcome got = Save({"get", "Key"});
        EXPECT_EQ(got.exitCode, 0);
        EXPECT_EQ(got.out, std::string(c.printed) + "\n");
    }
}

struct BadSet {
    const char* kind;
    const char* input;
    // The quoted part of the command that the error must mention: the value for a known kind, or
    // the kind itself when that is unknown, as in the bool row.
    const char* named;
};

TEST_F(KayakSaveTest, BadValuesAreRejectedAndNothingIsWritten) {
    ASSERT_EQ(Save({"set", "Version", "int", "1"}).exitCode, 0);
    // 2147483648 is one above the largest int and 1e39 is beyond the largest float. The row with a
    // leading space matters because common C and C++ number parsers skip such spaces silently.
    const BadSet badSets[] = {
        {"int", "12abc", "'12abc'"}, {"int", "2147483648", "'2147483648'"},
        {"int", "1.5", "'1.5'"},     {"int", "", "''"},
        {"int", " 3", "' 3'"},       {"float", "abc", "'abc'"},
        {"float", "inf", "'inf'"},   {"float", "nan", "'nan'"},
        {"float", "1e39", "'1e39'"}, {"float", "0.5x", "'0.5x'"},
        {"bool", "1", "'bool'"},
    };
    for (const BadSet& bad : badSets) {
        SCOPED_TRACE(std::string(bad.kind) + " '" + bad.input + "'");
        Outcome set = Save({"set", "Version", bad.kind, bad.input});
        EXPECT_EQ(set.exitCode, 2);
        EXPECT_THAT(set.err, HasSubstr(bad.named));
        EXPECT_THAT(set.err, HasSubstr("usage: kayak-save"));
    }
    // The value from before the loop must be untouched, so a rejected set neither overwrites nor
    // removes the key.
    EXPECT_EQ(Save({"get", "Version"}).out, "1\n");
}

TEST_F(KayakSaveTest, GetAndDeleteOfAMissingKeyFail) {
    // Something has to be stored first. With no store at all the tool answers with a different
    // message, about missing settings and not about the key.
    ASSERT_EQ(Save({"set", "Version", "int", "2"}).exitCode, 0);
    std::string settingsFile = engine::DataFolder::SettingsFile(dataDir).string();
    for (const char* command : {"get", "delete"}) {
        Outcome outcome = Save({command, "Nope"});
        EXPECT_EQ(outcome.exitCode, 1) << command;
        EXPECT_EQ(outcome.err, "No key 'Nope' in " + settingsFile + "\n");
    }
    EXPECT_EQ(Save({"delete", "Version"}).exitCode, 0);
    EXPECT_EQ(Save({"get", "Version"}).exitCode, 1);
}

TEST_F(KayakSaveTest, ListShowsEverySettingSortedOnePerLine) {
    ASSERT_EQ(Save({"set", "Volume", "float", "0.75"}).exitCode, 0);
    ASSERT_EQ(Save({"set", "Name", "text", "Ria\tthe quick"}).exitCode, 0);
    ASSERT_EQ(Save({"set", "Best", "int", "2"}).exitCode, 0);
    {
        // The inner scope destroys this Store before the tool opens the same file from its own
        // process.
        engine::Store store(engine::DataFolder::SettingsFile(dataDir));
        std::vector<engine::Vector3> ghost(600, {1.0f, 2.0f, 3.0f});
        // The first element differs from the rest, so the output shows that the order is kept, and
        // its -0 shows that the sign is.
        ghost[0] = {0.5f, -0.0f, 4.0f};
        store.SetVector3Array("Ghost", ghost);
    }

    Outcome list = Save({"list"});
    EXPECT_EQ(list.exitCode, 0);
    // The keys were stored as Volume, Name, Best and Ghost, so this order comes from sorting. The
    // tab inside the text is printed as a backslash and a t, since real tabs separate the columns.
    // Of the 600 vectors only three are shown, while get below prints one line for each.
    EXPECT_EQ(list.out,
              "Best\tint\t2\n"
              "Ghost\tvector3[600]\t0.5 -0 4, 1 2 3, 1 2 3, ...\n"
              "Name\ttext\tRia\\tthe quick\n"
              "Version\tint\t2\n"
              "Volume\tfloat\t0.75\n");
    Outcome ghost = Save({"get", "Ghost"});
    EXPECT_THAT(ghost.out, StartsWith("0.5 -0 4\n1 2 3\n"));
    EXPECT_EQ(std::count(ghost.out.begin(), ghost.out.end(), '\n'), 600);
}

TEST_F(KayakSaveTest, WipeDeletesEveryKeyAndSaysHowMany) {
    for (const char* key : {"a", "b", "c"}) {
        ASSERT_EQ(Save({"set", key, "int", "1"}).exitCode, 0);
    }
    Outcome wipe = Save({"wipe"});
    EXPECT_EQ(wipe.exitCode, 0);
    EXPECT_THAT(wipe.out, StartsWith("Deleted 4 keys")) << "the three and the data version";

    // A wiped store still counts as a store: list succeeds and prints nothing, whereas on a folder
    // that never held settings it exits with 1.
    Outcome list = Save({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
}

// A designer's first set on a fresh folder must survive the game's start-up
// check of the data version.
TEST_F(KayakSaveTest, ASettingMadeBeforeTheFirstStartIsKeptByTheGame) {
    ASSERT_EQ(Save({"set", "TutorialFinished", "int", "1"}).exitCode, 0);
    Outcome game = testsupport::RunProgram(
        KAYAK_PATH, {"--headless", "--data-dir", dataDir.string(), "--frames", "5"}, folder.path());
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_EQ(Save({"get", "TutorialFinished"}).out, "1\n");
}

TEST_F(KayakSaveTest, ReadingWhereNothingIsStoredCreatesNothing) {
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"list"}, {"get", "Version"}, {"delete", "Version"}, {"wipe"}}) {
        Outcome outcome = Save(command);
        EXPECT_EQ(outcome.exitCode, 1) << command[0];
        EXPECT_EQ(outcome.err, "No stored settings in " + dataDir.string() + "\n");
    }
    // Checked after all four commands, so none of them may have made the folder, not even the two
    // that delete.
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST_F(KayakSaveTest, UsageMistakesExitWithTwo) {
    // Save puts a valid data folder in front of each row, so the mistake lies in the command
    // alone. The empty row is a call with no command at all.
    const std::vector<std::vector<std::string>> mistakes = {
        {}, {"frobnicate"}, {"get"}, {"set", "Key", "int"}, {"list", "extra"}, {"get", "a", "b"}};
    for (const std::vector<std::string>& mistake : mistakes) {
        Outcome outcome = Save(mistake);
        EXPECT_EQ(outcome.exitCode, 2) << testing::PrintToString(mistake);
        EXPECT_THAT(outcome.err, HasSubstr("usage: kayak-save"));
    }
    EXPECT_EQ(RunTool({"--data-dir"}).exitCode, 2);

    // Help that was asked for goes to standard output with code 0; after a mistake the usage text
    // goes to standard error with code 2.
    Outcome help = RunTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, StartsWith("usage: kayak-save"));
}

TEST_F(KayakSaveTest, AStoreThatCannotBeUsedIsReportedNotCrashedOn) {
    std::filesystem::path plainFile = folder.path() / "plain";
    std::ofstream(plainFile) << "not a folder";
    Outcome outcome = RunTool({"--data-dir", (plainFile / "data").string(), "set", "Key", "int", "1"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.err, HasSubstr("Cannot use data folder '" + (plainFile / "data").string() + "'"));
}

}  // namespace
