/*
 * Drives the leaderboard code against a scripted test service and checks what reaches the service,
 * the local store, the log and the callbacks. A test first sets up the player and the service's
 * answer, then calls SaveData or FromAPI and runs frames until the exchange has settled. The store
 * ties saving, fetching and reconciling together: it holds the best score, the submitted flag and
 * the cached answers, each under a key made for its level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/save/SaveKeys.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using testsupport::TestService;
using Type = Leaderboard::Type;

class LeaderboardOnlineTest : public testsupport::SocialFixture {
protected:
    // Keeps an absent key apart from a stored 0: nullopt means that nothing was recorded, 0 that
    // the best is still unsent, 1 that the service accepted it.
    std::optional<int> SubmittedFlag(const std::string& id) {
        const std::string key = SaveKeys::HighscoreSubmittedToServer(id);
        return store().HasKey(key) ? std::optional<int>(store().GetInt(key)) : std::nullopt;
    }
};

struct SaveCase {
    const char* name;
    bool hasUser;
    std::optional<int> storedBest;
    float time;
    int storedAfter;
    int answerStatus;  // 0: the service is not there
    const char* answerBody;
    const char* sentBody;  // nullptr: nothing is sent
    std::optional<int> flag;
    const char* logged;  // an error line, or nullptr for none
};

class SavingABest : public LeaderboardOnlineTest, public ::testing::WithParamInterface<SaveCase> {};

// The best is stored at once, before any answer; the answer only sets the
// submitted flag.
TEST_P(SavingABest, StoresAtOnceAndSubmitsForAPlayerWithAName) {
    const SaveCase& row = GetParam();
    if (row.hasUser) {
        HaveUser("Ann", "0420", "uuid-1");
    }
    if (row.storedBest) {
        store().SetInt(SaveKeys::Highscore("Level_3"), *row.storedBest);
    }
    if (row.answerStatus == 0) {
        QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    } else {
        service.Answer("/leaderboard/put", row.answerStatus, row.answerBody);
    }
    engine::LogCapture log;
    Leaderboard::SaveData("Level_3", row.time);
    // Read before a single frame has run, which proves that storing does not wait for the service.
    EXPECT_EQ(store().GetInt(SaveKeys::Highscore("Level_3")), row.storedAfter);
    ASSERT_TRUE(FramesUntilSettled());

    const std::vector<TestService::Received> sent = service.requestsTo("/leaderboard/put");
    // The unreachable row passes through neither branch: its request cannot arrive at the test
    // service, so there is nothing to compare, although the row names a body.
    if (row.sentBody == nullptr) {
        EXPECT_TRUE(sent.empty());
    } else if (row.answerStatus != 0) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, row.sentBody);
    }
    EXPECT_EQ(SubmittedFlag("Level_3"), row.flag);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), row.logged == nullptr ? 0u : 1u);
    if (row.logged != nullptr) {
        EXPECT_TRUE(log.Contains(row.logged, engine::LogLevel::Error));
    }
}

// 45.67 s goes out as 4567 hundredths, and the uuid is the one the test gives to HaveUser.
constexpr const char* kSubmission = R"({"uuid":"uuid-1","level":"Level_3","score":4567})";

// A failed submission leaves flag 0 and keeps the score, whether the service refuses or cannot be
// reached. 4567 beats a stored 5000 and is sent, but against a stored 4567 it is no improvement,
// so nothing goes out and no flag appears. The row names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Leaderboard, SavingABest,
    ::testing::Values(
        SaveCase{"Accepted", true, std::nullopt, 45.67f, 4567, 200, "{}", kSubmission, 1, nullptr},
        SaveCase{"Refused", true, std::nullopt, 45.67f, 4567, 500, R"({"message":"Score rejected"})",
                 kSubmission, 0, "Leaderboard submit failed: Score rejected"},
        SaveCase{"Unreachable", true, std::nullopt, 45.67f, 4567, 0, "", kSubmission, 0,
                 "Leaderboard submit failed: Social API unreachable"},
        SaveCase{"FasterThanTheStoredBest", true, 5000, 45.67f, 4567, 200, "{}", kSubmission, 1, nullptr},
        SaveCase{"EqualToTheStoredBest", true, 4567, 45.67f, 4567, 200, "{}", nullptr, std::nullopt, nullptr},
        SaveCase{"WithoutAName", false, std::nullopt, 45.67f, 4567, 200, "{}", nullptr, std::nullopt,
                 nullptr}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The answer of a fetch, as the service gives it: fastest first.
constexpr const char* kAnswer =
    R"({"leaderboard":[{"nick":"Bo","score":2500,"discriminator":"0002","rank":1},)"
    R"({"nick":"Cy","score":3000,"discriminator":"0003","rank":2}],"rank":57,"score":4000})";

// Both callbacks append to types, so comparing it with a one-element list shows that exactly one
// callback ran, and only once.
struct Fetched {
    std::vector<Leaderboard> boards;
    std::vector<Type> types;
    std::vector<std::string> errors;
};

struct FetchCase {
    const char* name;
    Type type;
    const char* path;
    const char* cacheKey;
    // Only the global board takes the answer's top-level rank of 57 as PlayerRank; the friends
    // board is expected to hold 0 for the same answer.
    int playerRank;
};

class Fetching : public LeaderboardOnlineTest, public ::testing::WithParamInterface<FetchCase> {
protected:
    void SetUp() override {
        HaveUser("Ann", "0420", "uuid-1");
        // 4000 is slower than the answer's 2500 and 3000, which puts the player's own merged row
        // last, at index 2.
        store().SetInt(SaveKeys::Highscore("Level_3"), 4000);
    }

    // The callbacks write into a local by reference, so the frames must settle before it is
    // returned. EXPECT is used since a failing ASSERT returns without a value, which does not
    // compile in a function that returns one.
    Fetched Fetch(Type type) {
        Fetched fetched;
        Leaderboard::FromAPI(
            "Level_3", type,
            [&fetched](const Leaderboard& board, Type answered) {
                fetched.boards.push_back(board);
                fetched.types.push_back(answered);
            },
            [&fetched](const QuillSocial::Error& error, Type answered) {
                fetched.errors.push_back(error.message);
                fetched.types.push_back(answered);
            });
        EXPECT_TRUE(FramesUntilSettled());
        return fetched;
    }
};

TEST_P(Fetching, CachesTheAnswerAndHandsItOnMerged) {
    const FetchCase& row = GetParam();
    service.Answer(row.path, 200, kAnswer);
    const Fetched fetched = Fetch(row.type);

    ASSERT_EQ(fetched.boards.size(), 1u);
    EXPECT_TRUE(fetched.errors.empty());
    EXPECT_EQ(fetched.types, std::vector<Type>{row.type});
    const Leaderboard& board = fetched.boards[0];
    EXPECT_EQ(board.PlayerRank, row.playerRank);
    ASSERT_EQ(board.Data.size(), 3u);
    EXPECT_EQ(board.Data[2].GetUserName(), "Ann#0420");
    EXPECT_EQ(board.Data[2].Rank, 57);  // slower than every row: the service's rank
    // The cache holds the raw answer text, without the merged row.
    EXPECT_EQ(store().GetString(row.cacheKey), kAnswer);

    const std::vector<TestService::Received> sent = service.requestsTo(row.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"uuid":"uuid-1","level":"Level_3","order":"ASC","amount":25})");
}

TEST_P(Fetching, HandsAnErrorOnAndStoresNothing) {
    const FetchCase& row = GetParam();
    service.Answer(row.path, 403, R"({"message":"Unknown player"})");
    const Fetched fetched = Fetch(row.type);

    EXPECT_TRUE(fetched.boards.empty());
    EXPECT_EQ(fetched.errors, std::vector<std::string>{"Unknown player"});
    EXPECT_EQ(fetched.types, std::vector<Type>{row.type});
    EXPECT_FALSE(store().HasKey(row.cacheKey));
}

INSTANTIATE_TEST_SUITE_P(
    Leaderboard, Fetching,
    ::testing::Values(FetchCase{"Global", Type::Global, "/leaderboard/global", "CacheGlobalLevel_3", 57},
                      FetchCase{"Friends", Type::Friends, "/leaderboard/friends", "CacheFriendsLevel_3", 0}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(LeaderboardOnlineTest, AnUnknownTypeAsksNothingAndCallsNothing) {
    bool called = false;
    Leaderboard::FromAPI(
        "Level_3", static_cast<Type>(2), [&called](const Leaderboard&, Type) { called = true; },
        [&called](const QuillSocial::Error&, Type) { called = true; });
    // With no exchange to wait for, a few frames give a stray request or callback the chance to
    // show up.
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(service.requests().empty());
}

struct ReconcileCase {
    const char* name;
    // Spliced in before the closing brace: the Lost row yields
    // {"leaderboard":[],"rank":0,"score":0}, while an empty string leaves the member out entirely.
    const char* serviceScore;  // the answer's top-level "score" member, or "" for none
    std::optional<int> localBest;
    std::optional<int> flagBefore;
    std::optional<int> flagAfter;
};

class ServiceBest : public LeaderboardOnlineTest, public ::testing::WithParamInterface<ReconcileCase> {};

// A best the service has lost is sent again at the next map arrival; the
// local time itself is never dropped.
TEST_P(ServiceBest, MarksALostBestUnsentAndKeepsTheLocalTime) {
    const ReconcileCase& row = GetParam();
    HaveUser();
    if (row.localBest) {
        store().SetInt(SaveKeys::Highscore("Level_3"), *row.localBest);
    }
    if (row.flagBefore) {
        store().SetInt(SaveKeys::HighscoreSubmittedToServer("Level_3"), *row.flagBefore);
    }
    service.Answer("/leaderboard/global", 200,
                   std::string(R"({"leaderboard":[],"rank":0)") + row.serviceScore + "}");
    // Null callbacks show that the flag is reconciled even when nobody listens for the board.
    Leaderboard::FromAPI("Level_3", Type::Global, nullptr, nullptr);
    ASSERT_TRUE(FramesUntilSettled());

    EXPECT_EQ(SubmittedFlag("Level_3"), row.flagAfter);
    // -1 marks an absent key on both sides, so the row without a local best also proves that none
    // was invented.
    EXPECT_EQ(store().GetInt(SaveKeys::Highscore("Level_3"), -1), row.localBest.value_or(-1));
}

// A service score of 0, or none at all, counts as lost and turns flag 1 into 0. A slower 4500
// against the local 4000 still counts as held. Without a local best no flag is created.
INSTANTIATE_TEST_SUITE_P(Leaderboard, ServiceBest,
                         ::testing::Values(ReconcileCase{"Held", R"(,"score":4000)", 4000, 1, 1},
                                           ReconcileCase{"HeldSlower", R"(,"score":4500)", 4000, 1, 1},
                                           ReconcileCase{"Lost", R"(,"score":0)", 4000, 1, 0},
                                           ReconcileCase{"LostWithoutScoreMember", "", 4000, 1, 0},
                                           ReconcileCase{"NotSentYet", R"(,"score":0)", 4000, 0, 0},
                                           ReconcileCase{"NoLocalBest", R"(,"score":0)", std::nullopt,
                                                         std::nullopt, std::nullopt}),
                         [](const ::testing::TestParamInfo<ReconcileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
