/*
 * Damages settings files in several ways and checks what opening a store on them does. The damaged
 * bytes must survive unchanged under a new name, the error log must name both paths, and the store
 * must start empty and usable. Paths where no file can be created are the other case: there the
 * constructor throws, and the message carries the path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "engine/store/StoreError.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr size_t kPageBytes = 4096;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Opening the stream truncates the file, so the old content is replaced; the temporary stream
// closes at the end of the statement, which flushes the bytes before the caller goes on.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes follow from the index alone (13, 151, ...), so a test can build them again to compare.
// They do not begin with the header text that SQLite expects.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    return bytes;
}

// A real settings file of many pages; closing the last connection folds the
// write-ahead log into it, so the file alone holds everything.
void WriteManyPages(const std::filesystem::path& file) {
    // The values alone come to 200,000 bytes, about 49 pages of 4096, so cutting or overwriting
    // part of the file hits real content.
    Store store(file);
    for (int i = 0; i < 2000; ++i) {
        store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
}

void WriteGarbage(const std::filesystem::path& file) {
    WriteAll(file, Garbage(3000));
}

void Truncate(const std::filesystem::path& file) {
    WriteManyPages(file);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// Replaces bytes 12288 to 16383, the fourth page, and keeps the file's length. SQLite's header on
// the first page stays intact, so the damage shows only when the content is read.
void OverwritePage(const std::filesystem::path& file) {
    WriteManyPages(file);
    std::string bytes = ReadAll(file);
    bytes.replace(3 * kPageBytes, kPageBytes, std::string(kPageBytes, '\xff'));
    WriteAll(file, bytes);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.string() + suffix;
}

// Turns the exception into text, so a test that expected a failure reports "nothing thrown"
// instead of passing silently.
std::string OpenError(const std::filesystem::path& file) {
    try {
        Store store(file);
    } catch (const StoreError& error) {
        return error.what();
    }
    return "nothing thrown";
}

struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

class StoreRecoveryTest : public ::testing::TestWithParam<Damage> {
protected:
    testsupport::TempFolder folder;
    std::filesystem::path file = DataFolder::SettingsFile(folder.path());
};

TEST_P(StoreRecoveryTest, KeepsTheUnreadableFileAsideAndStartsEmpty) {
    GetParam().apply(file);
    // Read before the store opens, because opening moves this file away.
    std::string damaged = ReadAll(file);
    std::filesystem::path keptAs = WithSuffix(file, ".corrupt");
    {
        // The capture has to exist before the store, since the messages are logged while the store
        // is opening.
        LogCapture capture;
        Store store(file);
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(capture.Contains("'" + file.string() + "' is unreadable (", LogLevel::Error));
        EXPECT_TRUE(capture.Contains("kept it as '" + keptAs.string() + "'", LogLevel::Error));
        store.SetInt("Version", 2);
    }
    EXPECT_EQ(ReadAll(keptAs), damaged);
    EXPECT_EQ(Store(file).GetInt("Version"), 2);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreRecoveryTest,
                         ::testing::Values(Damage{"GarbageBytes", WriteGarbage},
                                           Damage{"Truncated", Truncate},
                                           Damage{"OverwrittenPage", OverwritePage}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

class StoreOpenTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    std::filesystem::path file = DataFolder::SettingsFile(folder.path());
};

TEST_F(StoreOpenTest, EachUnreadableFileGetsItsOwnNameWithItsCompanions) {
    WriteGarbage(file);
    WriteAll(WithSuffix(file, "-wal"), "first log");
    // The braces matter: they make a temporary that opens and closes at once, whereas Store(file);
    // would declare a new variable called file.
    Store{file};
    // Overwrites the fresh file left by the first opening. The name ending in .corrupt is now
    // taken, so this copy must get -2 instead of replacing the earlier one.
    WriteAll(file, "second");
    Store{file};

    EXPECT_EQ(ReadAll(WithSuffix(file, ".corrupt")), Garbage(3000));
    EXPECT_EQ(ReadAll(WithSuffix(file, ".corrupt-wal")), "first log");
    EXPECT_EQ(ReadAll(WithSuffix(file, ".corrupt-2")), "second");
}

TEST_F(StoreOpenTest, AFileThatCannotBeCreatedThrowsNamingIt) {
    std::filesystem::path plainFile = folder.path() / "plain";
    WriteAll(plainFile, "not a folder");
    std::filesystem::path underAFile = DataFolder::SettingsFile(plainFile);
    std::filesystem::path inMissingFolder = DataFolder::SettingsFile(folder.path() / "missing");

    for (const std::filesystem::path& path : {underAFile, inMissingFolder}) {
        EXPECT_THAT(OpenError(path), HasSubstr("Cannot open stored settings file '" + path.string() + "': "));
    }
    // A failed opening must not leave a newly made folder behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

}  // namespace
}  // namespace engine
