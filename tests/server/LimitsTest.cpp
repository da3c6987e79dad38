/*
 * Checks how the service refuses input that is too large, malformed or sent too fast. Two fixtures
 * tune the same service differently: Limits shrinks the body, the JSON and the allowance per
 * player, while AddressLimit shrinks only the allowance per address. They are kept apart because
 * the probing tests of Limits send more requests from one address than AddressLimit would let
 * through. Some tests go through RawConnection, as they need control over when and how the bytes
 * of a request are sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/server/RawConnection.h"
#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

constexpr size_t kBodyLimit = 4096;
constexpr int kUuidBurst = 3;
constexpr int kAddressBurst = 12;
constexpr size_t kMembersLimit = 16;
constexpr size_t kValuesLimit = 100;

// An object of `count` members "m0", "m1" ... of `value`.
std::string ObjectText(size_t count, const std::string& value) {
    // ObjectText(2, "0") gives {"m0":0,"m1":0}. The value is pasted in as it stands, so an
    // object's text can be passed to nest one level deeper.
    std::string text = "{";
    for (size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\":" + value;
    }
    return text + "}";
}

class Limits : public ServiceTest {
protected:
    // Buckets that never refill within a test, so that counts decide.
    ServiceStand::Tuning Tuning() const override {
        return [](social::ServiceConfig& config) {
            config.maxBodyBytes = kBodyLimit;
            config.jsonMaxMembers = kMembersLimit;
            config.jsonMaxValues = kValuesLimit;
            config.uuidRate = 0.0001;
            config.uuidBurst = kUuidBurst;
        };
    }
};

class AddressLimit : public ServiceTest {
protected:
    ServiceStand::Tuning Tuning() const override {
        return [](social::ServiceConfig& config) {
            // Next to nothing flows back at this rate while a test runs, so the thirteenth request
            // is the first one refused.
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

TEST_P(Limits, UnknownPathsAndBodiesThatAreNotOneObjectWithinTheLimitsAnswerWithAMessage) {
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
        {"/user/new", "{\"nick\": \"Anna\", \"nick\": \"Bert\"}", 400},
        {"/user/new", std::string("{}\0{}", 5), 400},
        {"/user/new", ObjectText(kMembersLimit + 1, "0"), 400},
        {"/user/new", ObjectText(10, ObjectText(10, "0")), 400},
    };
    // The body with a NUL is given its length of 5, as the string would otherwise end after the
    // first "{}". The nested one has 10 members holding 10 each, so at least 110 values: over the
    // limit of 100, though no object in it exceeds 16 members.
    for (const auto& c : cases) {
        const HttpAnswer answer = Service().Post(c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.path << " " << c.body.substr(0, 40);
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << c.path << " " << c.body.substr(0, 40);
    }
    EXPECT_EQ(Service().Get("/user/new").status, 404);
    // With its 3996 letters and 12 more characters this body is 4008 bytes, under the limit of
    // 4096, so it gets past the size check and is refused with 400 instead of 413.
    EXPECT_EQ(
        Service().Post("/user/new", "{\"nick\": \"" + std::string(kBodyLimit - 100, 'a') + "\"}").status,
        400);
    // Exactly 16 members still pass, so the limit is inclusive, and members the service has no use
    // for do no harm.
    EXPECT_EQ(Service().Post("/user/new", ObjectText(kMembersLimit, "0")).status, 200);
    // 9 objects of 9 members make 9 + 81 = 90 values, just within the limit.
    EXPECT_EQ(Service().Post("/user/new", ObjectText(9, ObjectText(9, "0"))).status, 200);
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
    // The refused 100 must leave no trace. Had it been stored, Anna would have reached 100 before
    // Bert and stood first.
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
    // Another path and method do not help, as the allowance belongs to the address.
    EXPECT_EQ(Service().Post("/user/new", Body({})).status, 429);
}

// The address is refused before the body is read, so the refusal ends a
// kept-alive connection: what follows there is no request. The refused
// request comes as the game's client sends it, compact, the body after the
// head; here only once the answer is in.
TEST_P(AddressLimit, ARequestRefusedForItsAddressEndsItsKeptAliveConnection) {
    // Making the player uses up one of the twelve requests, which is why the loop below starts at
    // 1 and sends eleven.
    const TestPlayer anna = NewPlayer("Anna");
    const std::string body = Body({{"uuid", anna.uuid}}).Dump();
    const std::string request = PostRequest("/friends/get", body);
    RawConnection connection(Service().Port());
    ASSERT_TRUE(connection.Connected());
    for (int i = 1; i < kAddressBurst; ++i) {
        EXPECT_TRUE(connection.Send(request));
        EXPECT_EQ(connection.ReceiveAnswer().status, 200);
    }
    // Only the head goes out, so an answer can come only if the service refuses without waiting
    // for the body.
    EXPECT_TRUE(connection.Send(request.substr(0, request.size() - body.size())));
    EXPECT_EQ(connection.ReceiveAnswer().status, 429);
    // The result is not checked, as the connection may be closed by now. If it were still read,
    // the body would be taken for a request line and its uuid could reach the log.
    connection.Send(body + request);
    EXPECT_TRUE(connection.ClosedByPeer());
    Service().Restart();
    for (const std::string& line : Service().LogLines()) {
        EXPECT_EQ(line.find(anna.uuid), std::string::npos) << line;
    }
}

TEST_P(Limits, TheAccessLogHasALinePerRequestAndNoUuid) {
    const TestPlayer anna = NewPlayer("Anna");
    PutScore(anna, "Level_1", 3000);
    Service().Post("/user/modify", Body({{"uuid", anna.uuid}, {"nick", "x"}}));
    // A request line that starts with the tail of a body, uuid and all.
    RawConnection connection(Service().Port());
    EXPECT_TRUE(connection.Send(Body({{"uuid", anna.uuid}}).Dump() + PostRequest("/user/new", "{}")));
    EXPECT_EQ(connection.ReceiveAnswer().status, 400);
    // A line is written just after its answer is sent; a stop waits for it.
    Service().Restart();
    size_t accessLines = 0;
    for (const std::string& line : Service().LogLines()) {
        EXPECT_EQ(line.find(anna.uuid), std::string::npos) << line;
        accessLines += line.find("127.0.0.1 \"POST /") != std::string::npos ? 1 : 0;
    }
    // The new player, the put and the modify. The raw request is not among them, since its request
    // line starts with the body's text instead of POST.
    EXPECT_EQ(accessLines, 3u);
}

INSTANTIATE_TEST_SUITE_P(Stores, Limits, kEveryMode, StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, AddressLimit, kEveryMode, StoreName);

}  // namespace
}  // namespace servertest
