/*
 * Checks where the client takes the service's address from and which addresses it accepts. Each
 * case sets up a flag, an environment variable and a config file, calls ServiceAddress::Resolve
 * and compares the result. EnvironmentAddress controls the variable for the length of a test, and
 * a temporary folder holds the file, so the machine's own settings do not affect the outcome.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/social/ServiceAddress.h"
#include "tests/support/TempFolder.h"

using QuillSocial::ServiceAddress;

namespace {

// Sets or clears the address variable for one test, and puts back what was
// there before.
class EnvironmentAddress {
public:
    // The old value is copied before Set runs, because the pointer from getenv may stop being
    // valid once the variable is changed.
    explicit EnvironmentAddress(const char* value) {
        if (const char* before = getenv(ServiceAddress::kEnvironmentVariable)) {
            m_before = before;
        }
        Set(value);
    }
    // An empty optional becomes a null pointer, so a variable that was not set before is removed
    // again and not left as an empty string.
    ~EnvironmentAddress() { Set(m_before ? m_before->c_str() : nullptr); }
    // A copy would restore the old value a second time when destroyed, possibly in the middle of
    // another test.
    EnvironmentAddress(const EnvironmentAddress&) = delete;
    EnvironmentAddress& operator=(const EnvironmentAddress&) = delete;

private:
    static void Set(const char* value) {
        // Null and "" differ here: null removes the variable, while "" leaves it set but empty,
        // which one of the cases below needs.
        if (value == nullptr) {
            unsetenv(ServiceAddress::kEnvironmentVariable);
        } else {
            // The final 1 makes setenv replace a value that already exists.
            setenv(ServiceAddress::kEnvironmentVariable, value, 1);
        }
    }

    std::optional<std::string> m_before;
};

struct SourcesCase {
    const char* name;
    std::optional<std::string> flag;
    const char* environment;  // nullptr: not set
    const char* configFile;   // nullptr: no file
    std::string expected;
};

class ServiceAddressSources : public ::testing::TestWithParam<SourcesCase> {};

TEST_P(ServiceAddressSources, AreAskedFlagThenEnvironmentThenFileThenDefault) {
    const SourcesCase& row = GetParam();
    testsupport::TempFolder dataDir;
    if (row.configFile != nullptr) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before Resolve opens the file.
        std::ofstream(dataDir.path() / ServiceAddress::kConfigFileName) << row.configFile;
    }
    EnvironmentAddress environment(row.environment);

    EXPECT_EQ(ServiceAddress::Resolve(row.flag, dataDir.path()), row.expected);
}

// The wanted line comes after a comment and an unrelated key, and has spaces around the key, the
// equals sign and the value. The expected result has neither the spaces nor the trailing slash.
const char* const kConfig =
    "# where the service lives\nvolume=3\n  service-url = https://file.example:8443/  \n";

// The first rows remove one source at a time to show the order. An empty variable counts as unset,
// and an address that cannot be used lets the next source decide. The last row gives each source
// its own defect: no scheme, a scheme other than HTTP, and a scheme with no host.
INSTANTIATE_TEST_SUITE_P(
    ServiceAddress, ServiceAddressSources,
    ::testing::Values(
        SourcesCase{"FlagFirst", "https://flag.example", "https://env.example", kConfig,
                    "https://flag.example"},
        SourcesCase{"EnvironmentSecond", std::nullopt, "https://env.example/", kConfig,
                    "https://env.example"},
        SourcesCase{"FileThird", std::nullopt, nullptr, kConfig, "https://file.example:8443"},
        SourcesCase{"EmptyEnvironmentIsUnset", std::nullopt, "", kConfig, "https://file.example:8443"},
        SourcesCase{"DefaultLast", std::nullopt, nullptr, nullptr, std::string(ServiceAddress::kDefault)},
        SourcesCase{"FileWithoutTheLine", std::nullopt, nullptr, "volume=3\n",
                    std::string(ServiceAddress::kDefault)},
        SourcesCase{"PlainHttpForALocalService", "http://127.0.0.1:8080", nullptr, nullptr,
                    "http://127.0.0.1:8080"},
        SourcesCase{"UnusableFlagFallsThrough", "ftp://flag.example", "https://env.example", nullptr,
                    "https://env.example"},
        SourcesCase{"UnusableEverywhere", "flag.example", "file:///etc/passwd", "service-url=https://",
                    std::string(ServiceAddress::kDefault)}),
    [](const ::testing::TestParamInfo<SourcesCase>& info) { return std::string(info.param.name); });

TEST(ServiceAddress, AnUnusableAddressIsLoggedWithItsSource) {
    testsupport::TempFolder dataDir;
    // Clears the variable so that the refused flag falls through to the default, whatever the
    // machine has set.
    EnvironmentAddress environment(nullptr);
    engine::LogCapture log;

    ServiceAddress::Resolve(std::string("social.example"), dataDir.path());

    EXPECT_TRUE(
        log.Contains("Ignoring the social service address 'social.example' from the --service-url option",
                     engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains(std::string("Social service: ") + std::string(ServiceAddress::kDefault),
                             engine::LogLevel::Info));
}

}  // namespace
