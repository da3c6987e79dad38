/*
 * Checks where the data folder is placed, that it is created, and how an unusable path is refused.
 * The location depends on environment variables, so that test swaps them for each case and puts
 * them back afterwards; the others work inside a temporary folder.
 */
#include "engine/store/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/store/Store.h"
#include "engine/store/StoreError.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Sets or unsets an environment variable for the life of the object.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name)) {
            // Copied, because the pointer from getenv may no longer be valid once the variable
            // changes.
            m_old = old;
        }
        Apply(value);
    }
    // A variable that was unset before is unset again, not left empty.
    ~EnvironmentOverride() { Apply(m_old ? m_old->c_str() : nullptr); }
    // A copy would restore the old value a second time, so copying is ruled out.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    void Apply(const char* value) {
        if (value != nullptr) {
            setenv(m_name, value, 1);
        } else {
            unsetenv(m_name);
        }
    }

    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// A null dataHome or home means that the variable is unset, which differs from an empty one.
struct EnvironmentCase {
    const char* dataHome;
    const char* home;
    const char* expected;
};

TEST(DataFolderTest, DefaultFollowsTheEnvironment) {
    // XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME decides, and without
    // either the folder is relative to the working directory.
    const EnvironmentCase cases[] = {
        {"/xdg/data", "/home/ria", "/xdg/data/kayak"},
        {"relative/data", "/home/ria", "/home/ria/.local/share/kayak"},
        {"", "/home/ria", "/home/ria/.local/share/kayak"},
        {nullptr, "/home/ria", "/home/ria/.local/share/kayak"},
        {nullptr, nullptr, "./kayak-data"},
    };
    for (const EnvironmentCase& c : cases) {
        EnvironmentOverride dataHome("XDG_DATA_HOME", c.dataHome);
        EnvironmentOverride home("HOME", c.home);
        EXPECT_EQ(DataFolder::Default(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST(DataFolderTest, PrepareCreatesTheFolderAndItsParents) {
    testsupport::TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "share" / "kayak";
    DataFolder::Prepare(dataDir);
    // The second call finds the folder already there and must accept it.
    DataFolder::Prepare(dataDir);

    Store store(DataFolder::SettingsFile(dataDir));
    store.SetInt("Version", 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "settings.db"));
}

TEST(DataFolderTest, PrepareRejectsWhatCannotBeAWritableFolder) {
    testsupport::TempFolder folder;
    std::filesystem::path plainFile = folder.path() / "plain";
    std::ofstream(plainFile) << "not a folder";

    // One path is a file itself and the other would need a file as its parent.
    for (const std::filesystem::path& dataDir : {plainFile, plainFile / "kayak"}) {
        try {
            DataFolder::Prepare(dataDir);
            ADD_FAILURE() << "nothing thrown for " << dataDir;
        } catch (const StoreError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Cannot use data folder '" + dataDir.string() + "': "));
        }
    }
}

}  // namespace
}  // namespace engine
