#include "server/ServiceConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace servertest {
namespace {

using social::LoadedConfig;
using social::ServiceConfig;

ServiceConfig::Environment EnvironmentOf(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

class ServiceConfigTest : public testing::Test {
protected:
    std::string WriteFile(const std::string& text) {
        const std::filesystem::path file = folder.path() / "social.conf";
        std::ofstream(file) << text;
        return file.string();
    }

    testsupport::TempFolder folder;
};

TEST_F(ServiceConfigTest, FlagsWinOverTheEnvironmentWhichWinsOverTheFile) {
    const std::string file = WriteFile(
        "# the service on the test host\n"
        "port = 1000\n"
        "threads = 3\n"
        "uuid-rate = 2.5\n"
        "\n"
        "listen = 0.0.0.0\n");
    const LoadedConfig loaded =
        ServiceConfig::Load({"--port", "3000", "--ghost-max-frames=900"},
                            EnvironmentOf({{"KAYAK_SOCIAL_CONFIG", file},
                                           {"KAYAK_SOCIAL_PORT", "2000"},
                                           {"KAYAK_SOCIAL_THREADS", "5"},
                                           {"KAYAK_SOCIAL_DATA_DIR", "/srv/social"}}));
    ASSERT_TRUE(loaded.config) << loaded.error;
    EXPECT_EQ(loaded.config->port, 3000);
    EXPECT_EQ(loaded.config->threads, 5);
    EXPECT_DOUBLE_EQ(loaded.config->uuidRate, 2.5);
    EXPECT_EQ(loaded.config->listen, "0.0.0.0");
    EXPECT_EQ(loaded.config->dataDir, "/srv/social");
    EXPECT_EQ(loaded.config->ghostMaxFrames, 900);
}

TEST_F(ServiceConfigTest, WithNothingGivenTheServiceListensOnLoopbackWithSqliteInTheDataFolder) {
    const LoadedConfig loaded = ServiceConfig::Load({}, EnvironmentOf({{"HOME", "/home/anna"}}));
    ASSERT_TRUE(loaded.config) << loaded.error;
    EXPECT_EQ(loaded.config->listen, "127.0.0.1");
    EXPECT_TRUE(loaded.config->databaseUrl.empty());
    EXPECT_EQ(loaded.config->dataDir, "/home/anna/.local/share/kayak-social");
}

TEST_F(ServiceConfigTest, ABadSettingIsAnErrorNamingWhereItCameFrom) {
    const std::string badLine = WriteFile("port = 80\nthreads: 4\n");
    const std::string missing = (folder.path() / "missing.conf").string();
    const struct {
        std::vector<std::string_view> args;
        std::map<std::string, std::string> environment;
        std::string named;
    } cases[] = {
        {{"--port", "70000"}, {}, "--port"},
        {{"--port"}, {}, "--port needs a value"},
        {{"--colour", "blue"}, {}, "--colour"},
        {{"--uuid-rate", "fast"}, {}, "--uuid-rate"},
        {{"--database-url", "/var/lib/social.db"}, {}, "postgresql://"},
        {{"--tls-cert", "cert.pem"}, {}, "tls-key"},
        {{"--redis-url", "localhost:6379"}, {}, "redis://host:port/database"},
        {{"--redis-url", "redis://user:secret@cache:6379"}, {}, "--redis-url"},
        {{"--redis-url", "redis://cache:6379/x"}, {}, "--redis-url"},
        {{"--redis-url", "redis://cache:6379/2"}, {}, "redis-url needs database-url"},
        {{}, {{"KAYAK_SOCIAL_MAX_BODY_BYTES", "-5"}}, "KAYAK_SOCIAL_MAX_BODY_BYTES"},
        {{"--config", badLine}, {}, "line 2"},
        {{"--config", missing}, {}, "missing.conf"},
    };
    for (const auto& c : cases) {
        const LoadedConfig loaded = ServiceConfig::Load(c.args, EnvironmentOf(c.environment));
        EXPECT_FALSE(loaded.config) << c.named;
        EXPECT_NE(loaded.error.find(c.named), std::string::npos) << loaded.error;
    }
}

TEST_F(ServiceConfigTest, HelpDocumentsEveryFlagWithItsVariable) {
    const LoadedConfig loaded = ServiceConfig::Load({"--help"}, EnvironmentOf({}));
    EXPECT_TRUE(loaded.help);
    const std::string usage = ServiceConfig::Usage();
    for (const char* name :
         {"listen", "port", "data-dir", "database-url", "redis-url", "max-body-bytes", "uuid-rate",
          "address-rate", "ghost-max-frames", "ghost-max-speed", "tls-cert", "tls-key"}) {
        EXPECT_NE(usage.find("--" + std::string(name)), std::string::npos) << name;
    }
    EXPECT_NE(usage.find("KAYAK_SOCIAL_DATABASE_URL"), std::string::npos);
}

}  // namespace
}  // namespace servertest
