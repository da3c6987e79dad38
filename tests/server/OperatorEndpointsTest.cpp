/*
 * Checks what the service shows its operator: metrics, readiness, request ids, log lines and the
 * migrate command. The parameterized tests send requests first and then compare the figures or the
 * log, waiting or restarting in between because both are written after an answer has gone out.
 * ServiceStart runs a service inside the test process and holds it in its loading phase with a
 * database lock, while ServiceCommands runs the real program. The log's format and sink are set
 * for the whole process, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <pqxx/pqxx>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "server/PostgresStore.h"
#include "server/ServiceLog.h"
#include "server/SocialService.h"
#include "tests/server/ServiceTest.h"
#include "tests/server/TestPostgres.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace servertest {
namespace {

class OperatorEndpoints : public ServiceTest {};

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_P(OperatorEndpoints, MetricsCountRequestsByPathAndStatusAndTheCommitsThatCarriedThem) {
    const TestPlayer anna = NewPlayer("Anna");
    ASSERT_EQ(PutScore(anna, "Level_2", 4000).status, 200);
    // Score 0 is out of range, which gives the path one request with status 400 beside the one
    // with 200.
    ASSERT_EQ(PutScore(anna, "Level_2", 0).status, 400);
    Service().Post("/no/such/path", Body({}));

    // A request is counted once its answer has gone out, on its connection's
    // thread, so the last ones may still be on their way into the figures.
    const std::string counted = "kayak_social_request_seconds_count{path=\"/leaderboard/put\"} 2\n";
    const std::string unknown = "kayak_social_requests_total{path=\"other\",status=\"404\"} 1\n";
    // An answer other than 200 counts as done too, so the loop ends at once and the assertion
    // after it reports the status.
    const auto allCounted = [&](const HttpAnswer& answer) {
        return answer.status != 200 || (Holds(answer.body, counted) && Holds(answer.body, unknown));
    };
    HttpAnswer metrics = Service().Get("/metrics");
    // Waits for at most 500 rounds of 10 ms, about five seconds, and then lets the checks below
    // show what is lacking.
    for (int tries = 0; !allCounted(metrics) && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        metrics = Service().Get("/metrics");
    }
    ASSERT_EQ(metrics.status, 200);
    const std::string& text = metrics.body;
    EXPECT_TRUE(Holds(text, "kayak_social_ready 1\n")) << text;
    EXPECT_TRUE(Holds(text, "kayak_social_requests_total{path=\"/user/new\",status=\"200\"} 1\n")) << text;
    EXPECT_TRUE(Holds(text, "kayak_social_requests_total{path=\"/leaderboard/put\",status=\"200\"} 1\n"));
    EXPECT_TRUE(Holds(text, "kayak_social_requests_total{path=\"/leaderboard/put\",status=\"400\"} 1\n"));
    EXPECT_TRUE(Holds(text, unknown));
    EXPECT_FALSE(Holds(text, "/no/such/path")) << "a client's path never becomes a label";
    EXPECT_TRUE(Holds(text, counted));
    // Buckets are cumulative, so the one up to +Inf holds every request and must equal the count
    // of 2.
    EXPECT_TRUE(
        Holds(text, "kayak_social_request_seconds_bucket{path=\"/leaderboard/put\",le=\"+Inf\"} 2\n"));
    // The new player and the one better time: two commits of one write each.
    EXPECT_TRUE(Holds(text, "kayak_social_commit_changes_count 2\n")) << text;
    EXPECT_TRUE(Holds(text, "kayak_social_database_errors_total 0\n"));
    EXPECT_EQ(Service().Get("/ready").status, 200);
}

TEST_P(OperatorEndpoints, EveryAnswerCarriesItsOwnRequestIdWhichTheAccessLogNames) {
    std::set<std::string> ids;
    httplib::Client client("127.0.0.1", Service().Port());
    for (int i = 0; i < 3; ++i) {
        const httplib::Result answer = client.Get("/user/status");
        ASSERT_TRUE(answer);
        // A set drops repeats, so a size of 3 shows that the requests on this one client got three
        // different ids.
        ids.insert(answer->get_header_value("X-Request-Id"));
    }
    ASSERT_EQ(ids.size(), 3u);
    Service().Restart();
    for (const std::string& id : ids) {
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9]+"))) << id << " is no uuid";
        size_t lines = 0;
        for (const std::string& line : Service().LogLines()) {
            // The id has to end the line: one ending in -1 would otherwise also be found in a line
            // whose id ends in -12.
            lines += Holds(line, "\"GET /user/status\" 200") && line.ends_with(" request=" + id) ? 1 : 0;
        }
        EXPECT_EQ(lines, 1u) << id;
    }
}

TEST_P(OperatorEndpoints, JsonLogLinesCarryTimeLevelAndTheRequestsFields) {
    social::ServiceLog::SetFormat(social::ServiceLog::Format::Json);
    // Lines written before the switch are text and would fail to parse, so their number is kept to
    // skip them.
    const size_t textLines = Service().LogLines().size();
    const TestPlayer anna = NewPlayer("Anna");
    // Restarted while the format is still JSON, so that the lines written on stopping are checked
    // as well.
    Service().Restart();
    // Put back before the first assertion on the lines, since a failing one leaves the test and
    // later tests expect text.
    social::ServiceLog::SetFormat(social::ServiceLog::Format::Text);
    const std::vector<std::string> lines = Service().LogLines();
    size_t accessLines = 0;
    for (const std::string& line :
         std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(textLines), lines.end())) {
        std::string error;
        const std::optional<engine::Json> json = engine::Json::Parse(line, error);
        ASSERT_TRUE(json) << line;
        EXPECT_TRUE(std::regex_match((*json)["time"].AsString(),
                                     std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\\.[0-9]{3}Z")))
            << line;
        EXPECT_FALSE((*json)["level"].AsString().empty()) << line;
        EXPECT_FALSE(Holds(line, anna.uuid)) << line;
        // Other lines, which do not belong to this request, need only the time and the level
        // checked above.
        if ((*json)["path"].AsString() == "/user/new") {
            ++accessLines;
            EXPECT_EQ((*json)["status"].AsInt(), 200);
            EXPECT_EQ((*json)["method"].AsString(), "POST");
            EXPECT_FALSE((*json)["request_id"].AsString().empty());
        }
    }
    EXPECT_EQ(accessLines, 1u);
}

INSTANTIATE_TEST_SUITE_P(Stores, OperatorEndpoints, kEveryMode, StoreName);

// While the players are loaded the service answers, 503 but for the
// operator; a table the test holds locked keeps it loading until released.
TEST(ServiceStart, TheServiceAnswers503UntilLoadedAndThenServes) {
    if (!TestPostgres::Get().Available()) {
        GTEST_SKIP() << TestPostgres::Get().Problem();
    }
    social::ServiceConfig config;
    config.port = 0;
    config.databaseUrl = TestPostgres::Get().NewDatabase();
    { social::PostgresStore schema(config.databaseUrl, 1); }
    // The store built just above has created the tables, without which there would be no users
    // table to lock.
    pqxx::connection holder(config.databaseUrl);
    pqxx::work lock(holder);
    // This mode conflicts even with plain reads, so loading the players blocks until the
    // transaction ends.
    lock.exec("LOCK TABLE users IN ACCESS EXCLUSIVE MODE");

    social::ServiceLog::SetSink([](std::string_view) {});
    social::SocialService service(config);
    // Run keeps serving until Stop is called, so it gets a thread of its own while the test sends
    // requests.
    std::thread runner([&] { service.Run(); });
    httplib::Client client("127.0.0.1", service.Port());
    EXPECT_EQ(client.Get("/user/status")->status, 503);
    EXPECT_EQ(client.Get("/ready")->status, 503);
    // Metrics are answered even while loading, with the ready figure at 0, so an operator can tell
    // a loading service from a dead one.
    const httplib::Result metrics = client.Get("/metrics");
    EXPECT_EQ(metrics->status, 200);
    EXPECT_TRUE(Holds(metrics->body, "kayak_social_ready 0\n"));
    const httplib::Result action = client.Post("/user/new", "{}", "application/json");
    EXPECT_EQ(action->status, 503);
    EXPECT_TRUE(Holds(action->body, "\"message\"")) << action->body;

    // Ending the transaction releases the lock, and loading can finish.
    lock.commit();
    ASSERT_TRUE(service.WaitUntilReady());
    EXPECT_EQ(client.Get("/user/status")->status, 200);
    EXPECT_EQ(client.Get("/ready")->status, 200);
    service.Stop();
    // Stop has to come first, as Run would not return and the join would wait forever.
    runner.join();
    // The sink is shared by the process, so the silent one is taken out again for later tests.
    social::ServiceLog::SetSink({});
}

TEST(ServiceCommands, MigrateBringsTheSchemaUpToDateAndEnds) {
    // Only the folder is made here; its data subfolder is left for the program to create.
    testsupport::TempFolder folder;
    const testsupport::ProgramOutcome migrated = testsupport::RunProgram(
        KAYAK_SOCIAL_PATH, {"migrate", "--data-dir", (folder.path() / "data").string()}, folder.path());
    EXPECT_EQ(migrated.exitCode, 0) << migrated.err;
    EXPECT_TRUE(Holds(migrated.err, "up to date")) << migrated.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "social.db"));
    EXPECT_FALSE(Holds(migrated.err, "Listening")) << "migrating serves nothing";
}

}  // namespace
}  // namespace servertest
