#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ServiceProcess.h"
#include "tests/server/ServiceStand.h"
#include "tests/server/ServiceTest.h"
#include "tests/server/TestPostgres.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace servertest {
namespace {

engine::Json Post(int port, const std::string& path, const engine::Json& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(20, 0);
    const httplib::Result result = client.Post(path.c_str(), body.Dump(), "application/json");
    std::string error;
    return result && result->status == 200 ? engine::Json::Parse(result->body, error).value_or(engine::Json())
                                           : engine::Json();
}

class ServiceProcessTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres && !TestPostgres::Get().Available()) {
            GTEST_SKIP() << TestPostgres::Get().Problem();
        }
        m_database = GetParam() == StoreKind::Postgres
                         ? std::vector<std::string>{"--database-url", TestPostgres::Get().NewDatabase()}
                         : std::vector<std::string>{"--data-dir", (folder.path() / "data").string()};
    }

    std::unique_ptr<ServiceProcess> Start(const std::string& logName) {
        std::vector<std::string> args = {"--port", "0"};
        args.insert(args.end(), m_database.begin(), m_database.end());
        return std::make_unique<ServiceProcess>(args, folder.path() / logName);
    }

    testsupport::TempFolder folder;

private:
    std::vector<std::string> m_database;
};

TEST_P(ServiceProcessTest, AScoreAnsweredJustBeforeAHardKillIsThereAfterARestart) {
    std::unique_ptr<ServiceProcess> first = Start("first.log");
    const int port = first->WaitForPort();
    ASSERT_NE(port, 0) << first->Log();
    const engine::Json player = Post(port, "/user/new", Body({{"nick", "Anna"}}));
    const std::string uuid = player["uuid"].AsString();
    ASSERT_FALSE(uuid.empty());
    ASSERT_EQ(
        Post(port, "/leaderboard/put", Body({{"uuid", uuid}, {"level", "Level_7"}, {"score", 4242}}))["score"]
            .AsInt(),
        4242);
    first->Signal(SIGKILL);
    EXPECT_EQ(first->WaitForExit(), 128 + SIGKILL);

    std::unique_ptr<ServiceProcess> second = Start("second.log");
    const int again = second->WaitForPort();
    ASSERT_NE(again, 0) << second->Log();
    const engine::Json board =
        Post(again, "/leaderboard/global",
             Body({{"uuid", uuid}, {"level", "Level_7"}, {"order", "ASC"}, {"amount", 25}}));
    EXPECT_EQ(board["rank"].AsInt(), 1);
    EXPECT_EQ(board["score"].AsInt(), 4242);
    EXPECT_EQ(board["leaderboard"][0]["nick"].AsString(), "Anna");
}

// The request's body arrives in two parts with the stop between them: the
// service stops accepting, still answers it, and exits cleanly.
TEST_P(ServiceProcessTest, SigtermLetsTheRequestInFlightFinishThenExitsCleanly) {
    std::unique_ptr<ServiceProcess> service = Start("service.log");
    const int port = service->WaitForPort();
    ASSERT_NE(port, 0) << service->Log();
    RawConnection connection(port);
    ASSERT_TRUE(connection.Connected());
    const std::string body = "{\"nick\": \"Anna\"}";
    EXPECT_TRUE(
        connection.Send("POST /user/new HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Connection: close\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    service->Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(connection.Send(body.substr(5)));
    const std::string answer = connection.ReceiveAll();
    EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\"nick\":\"Anna\""), std::string::npos) << answer;
    EXPECT_EQ(service->WaitForExit(), 0) << service->Log();
    EXPECT_NE(service->Log().find("Stopping"), std::string::npos);
    EXPECT_NE(service->Log().find("Database closed"), std::string::npos);
    EXPECT_FALSE(RawConnection(port).Connected());
}

INSTANTIATE_TEST_SUITE_P(Stores, ServiceProcessTest, kBothStores, StoreName);

struct Refusal {
    std::vector<std::string> args;
    int exitCode;
    std::string said;
};

TEST(ServiceProcessStart, ABadConfigurationOrAnUnusableDatabaseEndsWithAReasonAndAnErrorCode) {
    testsupport::TempFolder folder;
    const std::filesystem::path notAFolder = folder.path() / "file";
    std::ofstream(notAFolder) << "not a folder";
    const Refusal refusals[] = {
        {{"--port", "70000"}, 2, "--port"},
        {{"--tls-cert", "cert.pem"}, 2, "tls-key"},
        {{"--port", "0", "--database-url", "postgresql://postgres@/none?host=/nonexistent"}, 1, "PostgreSQL"},
        {{"--port", "0", "--data-dir", notAFolder.string()}, 1, "data folder"},
    };
    for (const Refusal& refusal : refusals) {
        ServiceProcess service(refusal.args, folder.path() / "log");
        EXPECT_EQ(service.WaitForExit(), refusal.exitCode) << refusal.said;
        EXPECT_NE(service.Log().find(refusal.said), std::string::npos) << service.Log();
    }
}

TEST(ServiceProcessStart, HelpDocumentsTheSettingsAndExitsWithZero) {
    testsupport::TempFolder folder;
    const testsupport::ProgramOutcome help =
        testsupport::RunProgram(KAYAK_SOCIAL_PATH, {"--help"}, folder.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--database-url"), std::string::npos);
    EXPECT_NE(help.out.find("--json-max-members N"), std::string::npos);
    EXPECT_NE(help.out.find("--json-max-values N"), std::string::npos);
    EXPECT_NE(help.out.find("KAYAK_SOCIAL_PORT"), std::string::npos);
}

}  // namespace
}  // namespace servertest
