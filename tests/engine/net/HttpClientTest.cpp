/*
 * Runs the HTTP client against a loopback service and checks answers, errors, timeouts, size
 * limits and cancellation. A Caller sends each request, either awaiting it in a sequence or
 * passing a callback, and the result lands in an optional that stays empty until an answer
 * arrives. Since answers take real time, the tests step frames until the optionals are filled or a
 * time limit passes. The optionals are held by reference, so they have to outlive the requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/StandardModules.h"
#include "tests/engine/net/NetFixture.h"

using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// The component that owns the requests: a sequence started on it and a callback sent with it both
// end when its object is destroyed.
class Caller : public engine::Behaviour {
public:
    // The request is taken by value so that it lives in the coroutine while it is suspended; a
    // reference to the caller's local could dangle. `into` is a reference and must stay valid
    // until the sequence ends.
    engine::Sequence Await(HttpRequest request, std::optional<HttpResponse>& into) {
        co_await request.Send();
        into = request.response();
    }

    // Sends with a callback that fills `into`.
    void Call(HttpRequest request, std::optional<HttpResponse>& into) {
        // The lambda keeps a reference to `into` and copies the answer there, so the response need
        // not outlive the callback.
        std::move(request).Send(*this, [&into](const HttpResponse& answer) { into = answer; });
    }
};

class HttpClientTest : public testsupport::NetFixture {
protected:
    Caller& MakeCaller() { return engine::GameObject::Create("caller").AddComponent<Caller>(); }

    // Returns false when time runs out first. An empty vector counts as answered at once.
    bool FramesUntilAnswered(const std::vector<std::optional<HttpResponse>>& answers, double seconds = 3.0) {
        return FramesUntil(
            [&] {
                return std::all_of(answers.begin(), answers.end(),
                                   [](const auto& answer) { return answer.has_value(); });
            },
            seconds);
    }
};

TEST_F(HttpClientTest, SeveralRequestsInFlightEachGetTheirOwnAnswer) {
    constexpr int kEach = 8;
    Caller& caller = MakeCaller();
    // Sized once and never grown, because pending requests hold references to its elements. The
    // first half is for awaited requests and the second for callbacks: i = 3 uses slots 3 and 11.
    std::vector<std::optional<HttpResponse>> answers(2 * kEach);
    for (int i = 0; i < kEach; ++i) {
        HttpRequest awaited = HttpRequest::Post(service.url() + "/echo", "awaited " + std::to_string(i));
        awaited.SetHeader("Content-Type", "text/plain");
        caller.StartSequence(caller.Await(std::move(awaited), answers[i]));
        caller.Call(HttpRequest::Post(service.url() + "/echo", "called " + std::to_string(i)),
                    answers[kEach + i]);
    }
    // No frame has run since the sends, so all 16 must still be counted.
    EXPECT_EQ(InFlight(), 2u * kEach);

    // Stops the test on a timeout, since the loop below dereferences the optionals.
    ASSERT_TRUE(FramesUntilAnswered(answers));
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(answers[i]->text, "awaited " + std::to_string(i));
        EXPECT_EQ(answers[kEach + i]->text, "called " + std::to_string(i));
        EXPECT_EQ(answers[i]->statusCode, 200);
        EXPECT_FALSE(answers[i]->httpError || answers[i]->networkError);
    }
    const std::vector<testsupport::TestService::Received> received = service.requests();
    ASSERT_EQ(received.size(), 2u * kEach);
    // The requests run side by side and may arrive in any order, so each is recognised by its body
    // and not by its index.
    for (const auto& request : received) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/echo");
        // Only the caller's own header names a type; a raw body claims none.
        EXPECT_EQ(request.contentType, request.body.starts_with("awaited") ? "text/plain" : "");
    }
}

struct Outcome {
    std::string url;  // after the service's address, unless it is a whole one
    int64_t statusCode;
    bool httpError;
    bool networkError;
    // Looked for as a substring; an empty one matches whatever text came back.
    std::string textPart;
    std::string errorPart;  // empty: no error text at all
};

TEST_F(HttpClientTest, EveryKindOfEndFillsTheResponse) {
    // An answer with status 404 or 500 sets httpError and keeps its status and text. When no HTTP
    // answer comes at all, networkError is set instead and the status is 0.
    const std::vector<Outcome> outcomes = {
        {"/reply/200/json", 200, false, false, R"("answer":"yes")", ""},
        {"/reply/204/none", 204, false, false, "", ""},
        {"/reply/404/message", 404, true, false, testsupport::TestService::MessageFor(404), "HTTP error 404"},
        {"/reply/500/none", 500, true, false, "", "HTTP error 500"},
        {testsupport::TestService::ClosedPortUrl(), 0, false, true, "", "connect"},
        {"http://bad host name/", 0, false, true, "", "URL"},
        {"file:///etc/hostname", 0, false, true, "", "file"},
    };
    Caller& caller = MakeCaller();
    std::vector<std::optional<HttpResponse>> answers(outcomes.size());
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const std::string& url = outcomes[i].url;
        // A leading slash marks a path on the service; other entries are used as they stand.
        caller.Call(HttpRequest::Get(url.starts_with("/") ? service.url() + url : url), answers[i]);
    }
    ASSERT_TRUE(FramesUntilAnswered(answers));
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& expected = outcomes[i];
        const HttpResponse& answer = *answers[i];
        // Names the row and the actual error text in failures, as the loop's checks look the same
        // for each row.
        SCOPED_TRACE(expected.url + ": " + answer.error);
        EXPECT_EQ(answer.statusCode, expected.statusCode);
        EXPECT_EQ(answer.httpError, expected.httpError);
        EXPECT_EQ(answer.networkError, expected.networkError);
        EXPECT_NE(answer.text.find(expected.textPart), std::string::npos);
        if (expected.errorPart.empty()) {
            EXPECT_EQ(answer.error, "");
        } else {
            EXPECT_NE(answer.error.find(expected.errorPart), std::string::npos);
        }
    }
}

TEST_F(HttpClientTest, ATimeoutEndsTheRequestWithoutAnAnswer) {
    HttpRequest request = HttpRequest::Get(service.url() + "/hang");
    // Has to expire within the default three seconds that FramesUntil allows.
    request.SetTimeout(1);
    std::optional<HttpResponse> answer;
    MakeCaller().Call(std::move(request), answer);

    ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->networkError);
    EXPECT_EQ(answer->statusCode, 0);
    EXPECT_NE(answer->error.find("timed out"), std::string::npos) << answer->error;
}

TEST_F(HttpClientTest, BigBodiesTravelBothWaysUpToTheAnswerLimit) {
    // The repeating alphabet makes most lost or misplaced pieces visible, which a body of one
    // repeated letter would not.
    std::string big(4 * 1024 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>('a' + i % 26);
    }
    // One byte over the limit, so the echoed answer is the smallest that must be refused.
    const std::string tooBig(HttpResponse::kMaxTextBytes + 1, 'x');
    Caller& caller = MakeCaller();
    std::vector<std::optional<HttpResponse>> answers(2);
    caller.Call(HttpRequest::Post(service.url() + "/echo", big), answers[0]);
    caller.Call(HttpRequest::Post(service.url() + "/echo", tooBig), answers[1]);

    // Several megabytes travel each way, so the limit is longer than the usual three seconds.
    ASSERT_TRUE(FramesUntilAnswered(answers, 10.0));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(answers[0]->text == big);
    EXPECT_FALSE(answers[0]->networkError);
    EXPECT_TRUE(answers[1]->networkError);
    // A refused answer leaves no partial text behind.
    EXPECT_EQ(answers[1]->text, "");
    EXPECT_NE(answers[1]->error.find("larger than 16 MB"), std::string::npos) << answers[1]->error;
}

TEST_F(HttpClientTest, ARequestEndsWithItsOwnerAndNeverCallsBack) {
    Caller& awaiting = MakeCaller();
    Caller& calling = MakeCaller();
    std::vector<std::optional<HttpResponse>> answers(2);
    awaiting.StartSequence(awaiting.Await(HttpRequest::Get(service.url() + "/hang"), answers[0]));
    calling.Call(HttpRequest::Get(service.url() + "/hang"), answers[1]);
    // Waits until the service has seen both requests, so that destroying the owners interrupts
    // requests already on their way.
    ASSERT_TRUE(FramesUntil([&] { return service.requests().size() == 2; }));

    engine::Object::Destroy(awaiting.gameObject());
    engine::Object::Destroy(calling.gameObject());
    // Gives the destruction and the cancelling of the requests frames to take effect in.
    Frames(2);
    EXPECT_EQ(InFlight(), 0u);
    EXPECT_FALSE(answers[0].has_value() || answers[1].has_value());
}

// Uses a plain TEST with its own engine, because the engine has to end inside the test. The
// service and the answers are declared outside the inner block and so outlive it, which keeps the
// callback's reference valid during shutdown.
TEST(HttpClientShutdownTest, RequestsInFlightWhenTheEngineGoesEndWithoutACallback) {
    testsupport::TestService service;
    std::vector<std::optional<HttpResponse>> answers(2);
    {
        engine::Engine engine;
        engine::InstallStandardModules(engine);
        Caller& caller = engine::GameObject::Create("caller").AddComponent<Caller>();
        caller.StartSequence(caller.Await(HttpRequest::Get(service.url() + "/hang"), answers[0]));
        caller.Call(HttpRequest::Get(service.url() + "/hang"), answers[1]);
        // Runs a frame with both requests pending; the engine then goes at the closing brace.
        engine.RunFrame(1.0f / 60.0f);
    }
    EXPECT_FALSE(answers[0].has_value() || answers[1].has_value());
}

TEST_F(HttpClientTest, AHeaderThatCouldSmuggleInAnotherIsRefusedWithoutLoggingItsValue) {
    // Has to exist before SetHeader runs in order to catch the message.
    engine::LogCapture log;
    HttpRequest request = HttpRequest::Get(service.url() + "/echo");
    // A line break ends a header, so this value would add a second one. The whole header is
    // refused, not cut short, and the log names it without its value.
    request.SetHeader("X-Token", "secret\r\nX-Injected: yes");

    EXPECT_EQ(request.headerName(), "");
    EXPECT_TRUE(log.Contains("The HTTP header 'X-Token' was not set", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("secret"));
}

}  // namespace
