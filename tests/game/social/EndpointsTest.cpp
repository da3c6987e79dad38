#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/ghost_data/GhostData.h"
#include "game/social/Friends.h"
#include "game/social/Ghost.h"
#include "game/social/Leaderboard.h"
#include "game/social/Player.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using testsupport::TestService;
using SortOrder = QuillSocial::Leaderboard::SortOrder;

using EndpointsTest = testsupport::SocialFixture;

// The level and boat are filled in and there is exactly one frame, so the nested object has
// content at each level while its text stays short. Calling it twice gives equal ghosts, which
// lets the table build the expected body apart from the one that is sent.
GhostData OneFrameGhost() {
    GhostData ghost;
    ghost.LevelID = "Level_3";
    ghost.Boat = "Kayak_Yellow";
    ghost.Frames.resize(1);
    ghost.Frames[0].Time = 0.12f;
    ghost.Frames[0].Position = {1.0f, 2.0f, 3.0f};
    return ghost;
}

// One row of the request table. The call is held as a function so that building the table sends
// nothing; each request goes out only when the loop reaches its row.
struct Call {
    const char* name;
    std::function<void()> send;
    std::string path;
    std::string body;
};

// Bodies are compared as text: the members in their order, "score" and
// "amount" as numbers, the ghost as a nested object.
TEST_F(EndpointsTest, EveryActionPostsItsBodyToItsPath) {
    // The uuid is fixed here because the expected bodies below spell it out as text.
    HaveUser("Ann", "0420", "uuid-1");
    // The expected ghost is dumped by the same serializer as the request body, so the row checks
    // where the ghost is nested and not how its numbers are formatted.
    const std::string ghost = OneFrameGhost().ToJSON().Dump();
    const std::vector<Call> calls = {
        {"CreatePlayer without a nick", [] { QuillSocial::Player::CreatePlayer(nullptr, nullptr); },
         "/user/new", "{}"},
        {"CreatePlayer with an empty nick", [] { QuillSocial::Player::CreatePlayer("", nullptr, nullptr); },
         "/user/new", "{}"},
        {"CreatePlayer", [] { QuillSocial::Player::CreatePlayer("Bea", nullptr, nullptr); }, "/user/new",
         R"({"nick":"Bea"})"},
        {"ModifyNick", [] { QuillSocial::Player::ModifyNick("uuid-1", "Bea", nullptr, nullptr); },
         "/user/modify", R"({"uuid":"uuid-1","nick":"Bea"})"},
        {"Submit", [] { QuillSocial::Leaderboard::Submit(4567, "Level_3", nullptr, nullptr); },
         "/leaderboard/put", R"({"uuid":"uuid-1","level":"Level_3","score":4567})"},
        {"Global", [] { QuillSocial::Leaderboard::Global("Level_3", 25, SortOrder::ASC, nullptr, nullptr); },
         "/leaderboard/global", R"({"uuid":"uuid-1","level":"Level_3","order":"ASC","amount":25})"},
        {"Friends",
         [] { QuillSocial::Leaderboard::Friends("Level_3", 10, SortOrder::DESC, nullptr, nullptr); },
         "/leaderboard/friends", R"({"uuid":"uuid-1","level":"Level_3","order":"DESC","amount":10})"},
        {"Friends Get", [] { QuillSocial::Friends::Get(nullptr, nullptr); }, "/friends/get",
         R"({"uuid":"uuid-1"})"},
        {"Follow", [] { QuillSocial::Friends::Follow("Cy#0007", nullptr, nullptr); }, "/friends/follow",
         R"({"uuid":"uuid-1","requested_username":"Cy#0007"})"},
        {"Ghost Put", [] { QuillSocial::Ghost::Put("Level_3", OneFrameGhost().ToJSON(), nullptr, nullptr); },
         "/ghost/put", R"({"uuid":"uuid-1","level":"Level_3","data":)" + ghost + "}"},
        {"own Ghost Get", [] { QuillSocial::Ghost::Get("Level_3", nullptr, nullptr); }, "/ghost/get",
         R"({"uuid":"uuid-1","level":"Level_3"})"},
        {"Ghost Get by username", [] { QuillSocial::Ghost::Get("Level_3", "Cy#0007", nullptr, nullptr); },
         "/ghost/get", R"({"username":"Cy#0007","level":"Level_3"})"},
    };
    for (const Call& call : calls) {
        // Names the row in any failure message, since all rows share the same assertions.
        SCOPED_TRACE(call.name);
        call.send();
        // Settling before the next row is what makes the last received request belong to this
        // call.
        ASSERT_TRUE(FramesUntilSettled());
        const std::vector<TestService::Received> received = service.requests();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back().method, "POST");
        EXPECT_EQ(received.back().path, call.path);
        EXPECT_EQ(received.back().body, call.body);
    }
    // The loop looks only at the last request, so an action that posted twice would pass it; the
    // total, one request for each row, rules that out.
    EXPECT_EQ(service.requests().size(), calls.size());
}

// Parses the bodies instead of comparing text, so it checks the JSON types themselves. A ghost
// sent as a quoted string would fail IsObject, and a score sent as "4567" or 4567.5 would fail
// IsInteger.
TEST_F(EndpointsTest, TheGhostTravelsAsAnObjectAndScoresAsIntegers) {
    HaveUser();
    QuillSocial::Ghost::Put("Level_3", OneFrameGhost().ToJSON(), nullptr, nullptr);
    QuillSocial::Leaderboard::Submit(4567, "Level_3", nullptr, nullptr);
    ASSERT_TRUE(FramesUntilSettled());

    std::string problem;
    const auto ghostBody = engine::Json::Parse(service.requestsTo("/ghost/put").at(0).body, problem);
    ASSERT_TRUE(ghostBody.has_value()) << problem;
    EXPECT_TRUE((*ghostBody)["data"].IsObject());
    EXPECT_EQ((*ghostBody)["data"]["Frames"].size(), 1u);
    const auto scoreBody = engine::Json::Parse(service.requestsTo("/leaderboard/put").at(0).body, problem);
    ASSERT_TRUE(scoreBody.has_value()) << problem;
    EXPECT_TRUE((*scoreBody)["score"].IsInteger());
    EXPECT_EQ((*scoreBody)["score"].AsInt(), 4567);
}

// Before the user exists the uuid is empty, and the requests go out all the same.
TEST_F(EndpointsTest, RequestsNamingTheUserAreSentBeforeItExists) {
    QuillSocial::Leaderboard::Submit(4567, "Level_3", nullptr, nullptr);
    ASSERT_TRUE(FramesUntilSettled());
    ASSERT_EQ(service.requestsTo("/leaderboard/put").size(), 1u);
    EXPECT_EQ(service.requestsTo("/leaderboard/put")[0].body,
              R"({"uuid":"","level":"Level_3","score":4567})");
}

// The group probes of the start-up check, the one that fails (nullptr: none)
// and what the check asked before it stopped.
struct CheckCase {
    const char* name;
    const char* failingProbe;
    std::vector<std::string> asked;
};

// A separate fixture type is needed because the check is run once per CheckCase, while the tests
// on EndpointsTest take no parameter.
class StartupCheck : public testsupport::SocialFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StartupCheck, ProbesTheGroupsInTurnAndAFailureEndsItForTheRun) {
    const CheckCase& row = GetParam();
    ServiceIsUp();
    if (row.failingProbe != nullptr) {
        // This answer replaces the success that ServiceIsUp scripted for the same path, so it has
        // to come after that call.
        service.Answer(row.failingProbe, 500, R"({"message":"down for the night"})");
    }
    int raised = 0;
    // Subscribed before the check runs, since the event is raised during it and a later subscriber
    // would miss it.
    const engine::EventToken token = QuillSocial::Social::OnInitialized.Subscribe([&raised] { ++raised; });

    RunStartupCheck();
    const bool succeeds = row.failingProbe == nullptr;
    std::vector<std::string> asked;
    for (const TestService::Received& request : service.requests()) {
        EXPECT_EQ(request.method, "GET");
        asked.push_back(request.path);
    }
    // Vector equality covers order, number and the stopping point. With "/friends/status" failing,
    // three paths are expected and "/ghost/status" must not be among them.
    EXPECT_EQ(asked, row.asked);
    EXPECT_EQ(QuillSocial::Social::IsInitialized(), succeeds);
    EXPECT_EQ(raised, succeeds ? 1 : 0);

    // The handler refers to the local counter and the event is static, so it must be removed
    // before the counter goes out of scope. The checks above are all EXPECT, which do not return
    // early, so this line is reached even when one fails.
    QuillSocial::Social::OnInitialized.Unsubscribe(token);
}

// AllUp and GhostDown expect the same four probes, because a failure of the last one cuts nothing
// short; only the initialized flag and the event count tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Social, StartupCheck,
    ::testing::Values(CheckCase{"AllUp",
                                nullptr,
                                {"/user/status", "/leaderboard/status", "/friends/status", "/ghost/status"}},
                      CheckCase{"UserDown", "/user/status", {"/user/status"}},
                      CheckCase{"FriendsDown",
                                "/friends/status",
                                {"/user/status", "/leaderboard/status", "/friends/status"}},
                      CheckCase{"GhostDown",
                                "/ghost/status",
                                {"/user/status", "/leaderboard/status", "/friends/status", "/ghost/status"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(EndpointsTest, AFailedCheckIsNotTriedAgainInTheSameRunEvenWithTheServiceBack) {
    ServiceIsUp();
    service.Answer("/friends/status", 503, "{}");
    RunStartupCheck();
    // Taken after the failed check, this count is the baseline: three probes, up to and including
    // the failing one.
    const size_t asked = service.requests().size();

    // All probes would now succeed, so an unchanged count shows that the second check sent
    // nothing, not that it failed again.
    ServiceIsUp();
    RunStartupCheck();
    EXPECT_EQ(service.requests().size(), asked);
    EXPECT_FALSE(QuillSocial::Social::IsInitialized());
}

// Here no HTTP status comes back at all, as opposed to the error statuses above; the check must
// still end and leave the flag false.
TEST_F(EndpointsTest, ACheckWithTheServiceUnreachableLeavesTheClientUninitialized) {
    QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    RunStartupCheck();
    EXPECT_FALSE(QuillSocial::Social::IsInitialized());
}

}  // namespace
