/*
 * Sends the client's requests to a test HTTP service and checks which callback is called, with
 * which text and code. The Record helpers store what the callbacks receive in an Outcome, and
 * Query and Status run frames until the request has settled before they hand it back. Pointing
 * ServiceAddress at a closed port plays an absent service. Two tables of cases cover actions and
 * status probes; single tests cover throwing and missing callbacks, the log, the absent component
 * and the mapping from HTTP statuses to codes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/social/API.h"
#include "game/social/ServiceAddress.h"
#include "game/social/Social.h"
#include "tests/engine/net/NetFixture.h"

using QuillSocial::API;
using QuillSocial::Error;
using QuillSocial::Success;
using testsupport::TestService;
using Code = QuillSocial::Error::Code;

namespace {

// What a request's callbacks were called with, in order.
struct Outcome {
    std::vector<Success> successes;
    std::vector<Error> errors;
};

class ApiTest : public testsupport::NetFixture {
protected:
    ApiTest() { QuillSocial::ServiceAddress::Use(service.url()); }

    // Holds the Outcome by reference, so the Outcome has to outlive the request; the helpers below
    // wait for the request to settle before they return.
    static QuillSocial::SuccessCallback RecordSuccess(Outcome& outcome) {
        return [&outcome](const Success& success) {
            outcome.successes.push_back(success);
        };
    }
    static QuillSocial::ErrorCallback RecordError(Outcome& outcome) {
        return [&outcome](const Error& error) {
            outcome.errors.push_back(error);
        };
    }

    Outcome Query(const std::string& action, const std::string& payload = "{}", double seconds = 3.0) {
        Outcome outcome;
        API::Query(action, payload, RecordSuccess(outcome), RecordError(outcome));
        EXPECT_TRUE(FramesUntilSettled(seconds));
        return outcome;
    }

    Outcome Status(const std::string& endpoint) {
        Outcome outcome;
        API::Probe(endpoint, RecordSuccess(outcome), RecordError(outcome));
        EXPECT_TRUE(FramesUntilSettled());
        return outcome;
    }

    // ASSERT_EQ leaves this helper when the size is wrong, which keeps errors[0] from being read
    // in an empty vector; the calling test carries on.
    static void ExpectOnlyError(const Outcome& outcome, const std::string& message, Code code) {
        EXPECT_TRUE(outcome.successes.empty());
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_EQ(outcome.errors[0].message, message);
        EXPECT_EQ(outcome.errors[0].code, code);
    }

    // Created with the fixture because requests need this component in the scene; the game object
    // owns it, and the reference is good for as long as that object lives.
    QuillSocial::Social& social = engine::GameObject::Create("Social").AddComponent<QuillSocial::Social>();
};

// Nothing stands for an answer that calls neither callback, which happens when an error answer is
// JSON without a usable message.
enum class Expect { Success, Error, Nothing };

struct QueryCase {
    const char* name;
    const char* action;  // nullptr: the service is not there at all
    Expect expect;
    std::string message;
    Code code;
};

class QueryAnswer : public ApiTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryAnswer, IsClassifiedIntoOneCallbackOrNone) {
    const QueryCase& row = GetParam();
    if (row.action == nullptr) {
        QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    }
    const Outcome outcome = Query(row.action == nullptr ? "/user/new" : row.action);
    switch (row.expect) {
        case Expect::Success:
            EXPECT_TRUE(outcome.errors.empty());
            ASSERT_EQ(outcome.successes.size(), 1u);
            EXPECT_EQ(outcome.successes[0].data["answer"].AsString(), "yes");
            // The message of a success is the body as it was received, while `data` is the same
            // body parsed.
            EXPECT_EQ(outcome.successes[0].message, R"({"answer":"yes","count":3})");
            break;
        case Expect::Error:
            ExpectOnlyError(outcome, row.message, row.code);
            break;
        case Expect::Nothing:
            EXPECT_TRUE(outcome.successes.empty() && outcome.errors.empty());
            break;
    }
}

// A success status needs a JSON body, so 204 and an HTML page end as kUnparsableResponse with
// InputError. For an error status the body decides the text: a message is passed on, JSON with no
// message or an empty one calls nothing, and HTML or no body gives kUnexpectedResponse. The code
// then comes from the status, so a 404 is Unreachable with or without a readable body. With no
// connection there is no status, and the code is InputError.
INSTANTIATE_TEST_SUITE_P(
    API, QueryAnswer,
    ::testing::Values(
        QueryCase{"Ok", "/reply/200/json", Expect::Success, "", {}},
        QueryCase{"Created", "/reply/201/json", Expect::Success, "", {}},
        QueryCase{"NoContentHasNoJson", "/reply/204/none", Expect::Error, API::kUnparsableResponse,
                  Code::InputError},
        QueryCase{"OkWithHtml", "/reply/200/html", Expect::Error, API::kUnparsableResponse, Code::InputError},
        QueryCase{"BadRequestMessage", "/reply/400/message", Expect::Error, TestService::MessageFor(400),
                  Code::InputError},
        QueryCase{"UnauthorizedMessage", "/reply/401/message", Expect::Error, TestService::MessageFor(401),
                  Code::ServerError},
        QueryCase{"ForbiddenMessage", "/reply/403/message", Expect::Error, TestService::MessageFor(403),
                  Code::MissingResource},
        QueryCase{"NotFoundMessage", "/reply/404/message", Expect::Error, TestService::MessageFor(404),
                  Code::Unreachable},
        QueryCase{"ServerErrorMessage", "/reply/500/message", Expect::Error, TestService::MessageFor(500),
                  Code::ServerError},
        QueryCase{"BadRequestEmptyObject", "/reply/400/empty-object", Expect::Nothing, "", {}},
        QueryCase{"ForbiddenEmptyObject", "/reply/403/empty-object", Expect::Nothing, "", {}},
        QueryCase{"NotFoundEmptyMessage", "/reply/404/empty-message", Expect::Nothing, "", {}},
        QueryCase{"ServerErrorEmptyObject", "/reply/500/empty-object", Expect::Nothing, "", {}},
        QueryCase{"NotFoundHtml", "/reply/404/html", Expect::Error, API::kUnexpectedResponse,
                  Code::Unreachable},
        QueryCase{"ServerErrorNoBody", "/reply/500/none", Expect::Error, API::kUnexpectedResponse,
                  Code::ServerError},
        QueryCase{"ServiceNotThere", nullptr, Expect::Error, API::kUnreachable, Code::InputError}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST_F(ApiTest, AnActionPostsItsPayloadAsJsonToTheAddressPlusItsPath) {
    Query("/reply/200/json", R"({"nick":"Ann"})");

    const std::vector<TestService::Received> received = service.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/reply/200/json");
    EXPECT_EQ(received[0].body, R"({"nick":"Ann"})");
    EXPECT_EQ(received[0].contentType, "application/json");
}

TEST_F(ApiTest, AnActionWithoutAnAnswerWithinFiveSecondsIsUnreachable) {
    const Outcome outcome = Query("/hang", "{}", API::timeout + 2.0);  // waits out the whole timeout, once
    // A timeout is reported just as a refused connection is, with the same text and the same code.
    ExpectOnlyError(outcome, API::kUnreachable, Code::InputError);
}

TEST_F(ApiTest, AFailingSuccessCallbackIsReportedToTheSameRequestsErrorCallback) {
    Outcome outcome;
    // The exception's own text is dropped: a 200 answer whose handler throws is reported in the
    // same words as a body that cannot be parsed.
    API::Query(
        "/reply/200/json", "{}", [](const Success&) { throw std::runtime_error("no leaderboard rows"); },
        RecordError(outcome));
    ASSERT_TRUE(FramesUntilSettled());
    ExpectOnlyError(outcome, API::kUnparsableResponse, Code::InputError);
}

TEST_F(ApiTest, AFailingErrorCallbackIsCalledOnceMoreWithTheUnexpectedResponseText) {
    Outcome outcome;
    API::Query("/reply/403/message", "{}", RecordSuccess(outcome), [&outcome](const Error& error) {
        // Recorded before the throw, so the failing first call counts too. The second call returns
        // normally and the sequence ends at two; its text is the general one, but its code still
        // comes from status 403.
        outcome.errors.push_back(error);
        if (outcome.errors.size() == 1) {
            throw std::runtime_error("popup gone");
        }
    });
    ASSERT_TRUE(FramesUntilSettled());
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(outcome.errors[1].message, API::kUnexpectedResponse);
    EXPECT_EQ(outcome.errors[1].code, Code::MissingResource);
}

TEST_F(ApiTest, AbsentCallbacksDropTheResultSilently) {
    engine::LogCapture log;
    // One answer for each outcome that would reach a callback: a success, an unparsable body, an
    // error with a message and an error without one.
    for (const char* action :
         {"/reply/200/json", "/reply/200/html", "/reply/403/message", "/reply/500/none"}) {
        API::Query(action, "{}", nullptr, nullptr);
    }
    ASSERT_TRUE(FramesUntilSettled());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

// The uuid is the player's credential: it travels in bodies and answers but
// must never be written where logs are collected.
TEST_F(ApiTest, TheUuidInBodiesAndAnswersNeverReachesTheLog) {
    const std::string uuid = "5f0c2a9e-credential-7d41";
    const std::string payload = R"({"uuid":")" + uuid + R"(","level":"Level_3"})";
    // Both handlers throw, so that the logging of failed callbacks is exercised as well; their
    // texts leave the uuid out, so a hit in the log would have to come from the payload or the
    // answer.
    auto failingSuccess = [](const Success&) {
        throw std::runtime_error("rows missing");
    };
    auto failingError = [](const Error&) {
        throw std::runtime_error("popup gone");
    };
    engine::LogCapture log;
    API::Query("/echo", payload, failingSuccess, failingError);
    API::Query("/reply/404/message", payload, failingSuccess, failingError);
    QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    API::Query("/user/new", payload, failingSuccess, failingError);
    ASSERT_TRUE(FramesUntilSettled());

    // Shows that the capture was working, as an empty log would pass the uuid check too.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3u);  // the failing callbacks were logged
    EXPECT_FALSE(log.Contains(uuid));
}

struct StatusCase {
    const char* name;
    const char* endpoint;  // nullptr: the service is not there at all
    bool succeeds;
    // Compared as a substring, so a row fixes the telling part of the message and not its full
    // wording.
    std::string errorPart;
};

class StatusAnswer : public ApiTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusAnswer, SucceedsOnlyFor200) {
    const StatusCase& row = GetParam();
    if (row.endpoint == nullptr) {
        QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    }
    const Outcome outcome = Status(row.endpoint == nullptr ? "/user" : row.endpoint);
    if (row.succeeds) {
        EXPECT_TRUE(outcome.errors.empty());
        ASSERT_EQ(outcome.successes.size(), 1u);
        EXPECT_EQ(outcome.successes[0].message, "");
        EXPECT_TRUE(outcome.successes[0].data.IsNull());
        return;
    }
    EXPECT_TRUE(outcome.successes.empty());
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].message.find(row.errorPart), std::string::npos) << outcome.errors[0].message;
    EXPECT_EQ(outcome.errors[0].code, Code::InputError);
}

// 204 is a success status in HTTP but fails here, as a probe accepts 200 alone. The failures in
// this table all carry InputError: unlike an action, where a 404 becomes Unreachable, a probe does
// not turn the status into a code.
INSTANTIATE_TEST_SUITE_P(
    API, StatusAnswer,
    ::testing::Values(StatusCase{"Ok", "/reply/200/json", true, ""},
                      StatusCase{"NoContent", "/reply/204/none", false, "answered 204"},
                      StatusCase{"NotFound", "/reply/404/message", false, "HTTP error 404"},
                      StatusCase{"ServiceNotThere", nullptr, false, "connect"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(ApiTest, AStatusProbeGetsTheGroupPathPlusStatusWithoutBodyOrHeader) {
    Status("/reply/200/json");

    const std::vector<TestService::Received> received = service.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].path, "/reply/200/json/status");
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(received[0].contentType, "");
}

// The client component hosts every request; a game without one is offline.
TEST_F(ApiTest, WithoutTheSocialComponentNothingIsSentAndTheCallerHearsUnreachableAtOnce) {
    engine::Object::Destroy(social.gameObject());
    // The frame lets the removal take effect. From then on `social` refers to a destroyed
    // component and must not be used.
    Frames(1);
    Outcome outcome;
    API::Query("/reply/200/json", "{}", RecordSuccess(outcome), RecordError(outcome));
    API::Probe("/reply/200/json", RecordSuccess(outcome), RecordError(outcome));
    EXPECT_TRUE(outcome.successes.empty());
    // Both errors are there before another frame has run, so the error callback is called from
    // inside Query and Probe.
    ASSERT_EQ(outcome.errors.size(), 2u);
    for (const Error& error : outcome.errors) {
        EXPECT_EQ(error.message, API::kUnreachable);
    }
    // Gives a request queued by mistake the chance to go out before the service is asked.
    Frames(3);
    EXPECT_TRUE(service.requests().empty());
}

// Three statuses have codes of their own, 400, 403 and 404; the others in the table, 401 among
// them, map to ServerError.
TEST(ErrorCode, FollowsTheServicesUseOfHttpStatuses) {
    const std::vector<std::pair<int64_t, Code>> table = {
        {400, Code::InputError},      {401, Code::ServerError}, {402, Code::ServerError},
        {403, Code::MissingResource}, {404, Code::Unreachable}, {409, Code::ServerError},
        {500, Code::ServerError},     {503, Code::ServerError},
    };
    for (const auto& [status, code] : table) {
        EXPECT_EQ(Error::CodeFromHTTPStatus(status), code) << status;
    }
    // The default code, the same one the tests above see on failures that have no HTTP status,
    // such as a timeout.
    EXPECT_EQ(Error("no code given").code, Code::InputError);
}

}  // namespace
