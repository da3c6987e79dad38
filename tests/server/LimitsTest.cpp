#include <gtest/gtest.h>

#include <string>

#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

constexpr size_t kBodyLimit = 4096;
constexpr int kUuidBurst = 3;
constexpr int kAddressBurst = 12;

class Limits : public ServiceTest {
protected:
    // Buckets that never refill within a test, so that counts decide.
    ServiceStand::Tuning Tuning() const override {
        return [](social::ServiceConfig& config) {
            config.maxBodyBytes = kBodyLimit;
            config.uuidRate = 0.0001;
            config.uuidBurst = kUuidBurst;
        };
    }
};

class AddressLimit : public ServiceTest {
protected:
    ServiceStand::Tuning Tuning() const override {
        return [](social::ServiceConfig& config) {
            config.addressRate = 0.0001;
            config.addressBurst = kAddressBurst;
        };
    }
};

TEST_P(Limits, TheFourStatusProbesAnswer200) {
    for (const char* path : {"/user/status", "/leaderboard/status", "/friends/status", "/ghost/status"}) {
        EXPECT_EQ(Service().Get(path).status, 200) << path;
    }
}

TEST_P(Limits, UnknownPathsBodiesThatAreNotObjectsAndOversizedBodiesAnswerWithAMessage) {
    const struct {
        std::string path;
        std::string body;
        int status;
    } cases[] = {
        {"/user/delete", "{}", 404},
        {"/user/new", "nick=Anna", 400},
        {"/user/new", "[1, 2]", 400},
        {"/user/new", "", 400},
        {"/user/new", "{\"nick\": \"Anna\"", 400},
        {"/user/new", "{\"nick\": \"" + std::string(kBodyLimit, 'a') + "\"}", 413},
    };
    for (const auto& c : cases) {
        const HttpAnswer answer = Service().Post(c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.path << " " << c.body.substr(0, 40);
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << c.path << " " << c.body.substr(0, 40);
    }
    EXPECT_EQ(Service().Get("/user/new").status, 404);
    EXPECT_EQ(
        Service().Post("/user/new", "{\"nick\": \"" + std::string(kBodyLimit - 100, 'a') + "\"}").status,
        400);
}

TEST_P(Limits, APlayerSendingTooFastIsAnswered429AndOthersAreNot) {
    const TestPlayer anna = NewPlayer("Anna");
    const TestPlayer bert = NewPlayer("Bert");
    for (int i = 0; i < kUuidBurst; ++i) {
        EXPECT_EQ(PutScore(anna, "Level_1", 5000 - i).status, 200);
    }
    const HttpAnswer refused = PutScore(anna, "Level_1", 100);
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(refused.json["message"].AsString().empty());
    EXPECT_EQ(PutScore(bert, "Level_1", 100).status, 200);
    EXPECT_EQ(Board("/leaderboard/global", bert, "Level_1").json["leaderboard"][0]["nick"].AsString(),
              "Bert");
}

TEST_P(AddressLimit, AnAddressSendingTooFastIsAnswered429) {
    for (int i = 0; i < kAddressBurst; ++i) {
        EXPECT_EQ(Service().Get("/user/status").status, 200);
    }
    const HttpAnswer refused = Service().Get("/user/status");
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(refused.json["message"].AsString().empty());
    EXPECT_EQ(Service().Post("/user/new", Body({})).status, 429);
}

TEST_P(Limits, TheAccessLogHasALinePerRequestAndNoUuid) {
    const TestPlayer anna = NewPlayer("Anna");
    PutScore(anna, "Level_1", 3000);
    Service().Post("/user/modify", Body({{"uuid", anna.uuid}, {"nick", "x"}}));
    // A line is written just after its answer is sent; a stop waits for it.
    Service().Restart();
    size_t accessLines = 0;
    for (const std::string& line : Service().LogLines()) {
        EXPECT_EQ(line.find(anna.uuid), std::string::npos) << line;
        accessLines += line.find("127.0.0.1 \"POST /") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(accessLines, 3u);
}

INSTANTIATE_TEST_SUITE_P(Stores, Limits, kBothStores, StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, AddressLimit, kBothStores, StoreName);

}  // namespace
}  // namespace servertest
