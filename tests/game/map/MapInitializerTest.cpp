/*
 * Puts a small map, three levels and the map's initializer, in front of a test service and watches
 * what an arrival sends, stores and logs. Each test first fills the store and sets the service's
 * answers, then arrives, which lets the start delay run out and the answers come in, and last
 * reads the requests, flags and log. One group covers stored bests not yet marked as submitted,
 * the other the start-up check and the question for a name. The order matters, because the
 * initializer does its work during the arrival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/map/MapInitializer.h"
#include "game/map/UI_Map.h"
#include "game/progress/LevelLibrary.h"
#include "game/save/SaveKeys.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using engine::GameObject;
using testsupport::TestService;

// The tests see the question through this log text. If the wording changes where it is logged, it
// has to change here too, or the check for silence with the service down would pass without
// proving anything.
constexpr const char* kNameQuestion = "The player has no name yet";

// Three levels in the library, and the map scene's initializer once a test
// asks for it.
class MapInitializerTest : public testsupport::SocialFixture {
protected:
    void SetUp() override {
        GameObject& catalogue = GameObject::Create("Levels");
        auto& library = catalogue.AddComponent<LevelLibrary>();
        for (int index = 1; index <= 3; ++index) {
            auto& level = GameObject::Create("Level", catalogue.transform()).AddComponent<LevelData>();
            level.Index = index;
            // The store's keys and the submissions' bodies carry this id, so it comes from the
            // same LevelId the tests use to fill the store.
            level.LeaderboardID = LevelId(index);
            library.Levels.push_back(level);
        }
    }

    static std::string LevelId(int index) { return "Level_" + std::to_string(index); }

    // Arrives on the map and waits out its start and every answer; the map's
    // screen is there to be asked for a name.
    void ArriveOnMap() {
        GameObject::Create("UI_Map").AddComponent<UI_Map>();
        GameObject::Create("Map").AddComponent<MapInitializer>();
        // The cast drops any part of a frame, so two more frames carry the run past the delay;
        // before that, the service could look settled because nothing had been sent yet.
        Frames(static_cast<int>(MapInitializer::kStartDelaySeconds / kFrame) + 2);
        ASSERT_TRUE(FramesUntilSettled());
    }
};

// One level's stored best score and submitted flag; none: not stored.
struct LevelState {
    std::optional<int> best;
    // 1 marks the best as submitted. Both 0 and a missing flag count as unsent: in
    // SendsEveryUnsentBest level 3 has a best and no flag, is sent, and ends with the flag at 1.
    std::optional<int> flag;
};

struct WalkCase {
    const char* name;
    bool hasUser;
    std::array<LevelState, 3> levels;
    int probeStatus;
    int putStatus;
    bool probed;
    std::vector<std::string> sent;  // the submissions' bodies, in level order
    std::array<std::optional<int>, 3> flagsAfter;
    // Texts the log must contain; other lines in it do not fail the test.
    std::vector<std::string> logged;
};

class Resubmission : public MapInitializerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Resubmission, SendsEveryUnsentBestAfterOneProbe) {
    const WalkCase& row = GetParam();
    if (row.hasUser) {
        HaveUser("Ann", "0420", "uuid-1");
    }
    for (int i = 0; i < 3; ++i) {
        // A value of none leaves its key out of the store, which the flag check below tells apart
        // from a stored 0.
        if (row.levels[i].best) {
            store().SetInt(SaveKeys::Highscore(LevelId(i + 1)), *row.levels[i].best);
        }
        if (row.levels[i].flag) {
            store().SetInt(SaveKeys::HighscoreSubmittedToServer(LevelId(i + 1)), *row.levels[i].flag);
        }
    }
    service.Answer("/leaderboard/status", row.probeStatus, "{}");
    service.Answer("/leaderboard/put", row.putStatus, R"({"message":"Score rejected"})");
    engine::LogCapture log;
    ArriveOnMap();

    // The probe is counted once for the whole walk, however many levels are unsent: two unsent
    // bests still expect a single request.
    EXPECT_EQ(service.requestsTo("/leaderboard/status").size(), row.probed ? 1u : 0u);
    std::vector<std::string> sent;
    for (const TestService::Received& request : service.requestsTo("/leaderboard/put")) {
        sent.push_back(request.body);
    }
    // Sent together, they may arrive in any order.
    std::sort(sent.begin(), sent.end());
    // Comparing the whole list catches a missing, an extra and a doubled submission alike.
    EXPECT_EQ(sent, row.sent);
    for (int i = 0; i < 3; ++i) {
        const std::string key = SaveKeys::HighscoreSubmittedToServer(LevelId(i + 1));
        // HasKey is asked first, so a flag that was never written shows as none and not as a
        // number.
        EXPECT_EQ(store().HasKey(key) ? std::optional<int>(store().GetInt(key)) : std::nullopt,
                  row.flagsAfter[i])
            << LevelId(i + 1);
    }
    for (const std::string& line : row.logged) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

// The body is compared as text, so the order of the fields and the lack of spaces count. The uuid
// is the one the test gives to HaveUser.
std::string Submission(int level, int score) {
    return R"({"uuid":"uuid-1","level":"Level_)" + std::to_string(level) + R"(","score":)" +
           std::to_string(score) + "}";
}

// A probe needs a named player and at least one level without a set flag. Unplayed levels cause
// the probe but have no best to send, so their flags stay missing. After a failed probe or a
// refused submission the flag stays 0, and the best still counts as unsent.
INSTANTIATE_TEST_SUITE_P(
    MapInitializer, Resubmission,
    ::testing::Values(
        WalkCase{
            "EverythingSent", true, {{{4000, 1}, {5000, 1}, {6000, 1}}}, 200, 200, false, {}, {1, 1, 1}, {}},
        WalkCase{"WithoutAName",
                 false,
                 {{{4000, 0}, {}, {}}},
                 200,
                 200,
                 false,
                 {},
                 {0, std::nullopt, std::nullopt},
                 {}},
        WalkCase{"UnplayedLevelsCountAsUnsent",
                 true,
                 {{{4000, 1}, {}, {}}},
                 200,
                 200,
                 true,
                 {},
                 {1, std::nullopt, std::nullopt},
                 {}},
        WalkCase{"SendsEveryUnsentBest",
                 true,
                 {{{4000, 0}, {5000, 1}, {53, std::nullopt}}},
                 200,
                 200,
                 true,
                 {Submission(1, 4000), Submission(3, 52)},  // 53 read as 0.53 s converts back to 52
                 {1, 1, 1},
                 {"Submitting un-submitted score Success for Leaderboard: Level_1",
                  "Submitting un-submitted score Success for Leaderboard: Level_3"}},
        WalkCase{"ProbeFails",
                 true,
                 {{{4000, 0}, {}, {}}},
                 503,
                 200,
                 true,
                 {},
                 {0, std::nullopt, std::nullopt},
                 {"HTTP error 503"}},
        WalkCase{"SubmissionRefused",
                 true,
                 {{{4000, 0}, {}, {}}},
                 200,
                 500,
                 true,
                 {Submission(1, 4000)},
                 {0, std::nullopt, std::nullopt},
                 {"Submitting un-submitted score Failed: Score rejected"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

struct ArrivalCase {
    const char* name;
    bool checkedBefore;
    bool hasUser;
    size_t checkProbes;  // start-up probes the arrival sends
    bool nameAsked;
};

class Arrival : public MapInitializerTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The name question comes once the service is known to be there: at once
// when it already was, else when the check the map starts succeeds.
TEST_P(Arrival, StartsTheCheckIfNeededAndAsksForANameOnlyWithTheServiceThere) {
    const ArrivalCase& row = GetParam();
    ServiceIsUp();
    if (row.checkedBefore) {
        RunStartupCheck();
    }
    if (row.hasUser) {
        HaveUser();
    }
    // Taken after the optional early check, so that a probe sent by that check drops out of the
    // difference.
    const size_t before = service.requestsTo("/user/status").size();
    engine::LogCapture log;
    ArriveOnMap();

    EXPECT_EQ(service.requestsTo("/user/status").size() - before, row.checkProbes);
    // Expected in all four rows, whether the check ran before the arrival or was started by it.
    EXPECT_TRUE(QuillSocial::Social::IsInitialized());
    EXPECT_EQ(log.Contains(kNameQuestion, engine::LogLevel::Info), row.nameAsked);
}

// The rows cross both conditions: an earlier check decides whether a probe is sent, and a missing
// name alone decides whether the question comes.
INSTANTIATE_TEST_SUITE_P(MapInitializer, Arrival,
                         ::testing::Values(ArrivalCase{"FirstArrivalWithoutAName", false, false, 1, true},
                                           ArrivalCase{"FirstArrivalWithAName", false, true, 1, false},
                                           ArrivalCase{"LaterArrivalWithoutAName", true, false, 0, true},
                                           ArrivalCase{"LaterArrivalWithAName", true, true, 0, false}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) {
                             return std::string(info.param.name);
                         });

// No user is set up here, so the failed check is what keeps the question away; with the service
// up, the same arrival asks, as FirstArrivalWithoutAName shows.
TEST_F(MapInitializerTest, WithTheServiceDownNoNameIsAsked) {
    service.Answer("/user/status", 503, "{}");
    engine::LogCapture log;
    ArriveOnMap();
    EXPECT_FALSE(QuillSocial::Social::IsInitialized());
    EXPECT_FALSE(log.Contains(kNameQuestion));
}

}  // namespace
