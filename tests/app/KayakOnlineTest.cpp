/*
 * Plays whole races through the game's executable and compares three views of the result: the JSON
 * report on standard output, the settings file in the player's data folder, and the service's
 * answers to direct HTTP requests. A test names its players, and each name maps to a folder, so a
 * second run under the same name continues from the first one's state. Identities and best times
 * are read from disk after a run and become the expected rows of the boards. Each test starts its
 * own service on an empty folder, so no rows carry over between tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "game/ghost_data/GhostData.h"
#include "tests/server/ServiceProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestService.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A player's identity as their installation stores it.
struct Identity {
    // Identifies the asker in a board request; a ghost is looked up by username instead.
    std::string uuid;
    // Nick and discriminator joined by '#', the form Rows() also builds, so the two can be
    // compared directly.
    std::string username;
};

// The real game against the real social service, both as child processes:
// the service on a free loopback port with its database in a temp folder,
// each player an installation (data folder) of its own.
class KayakOnline : public ::testing::Test {
protected:
    // Port 0 leaves the choice of a free port to the system, so the real number is known only once
    // the service is up; WaitForPort() supplies it.
    KayakOnline()
        : service({"--port", "0", "--data-dir", (folder.path() / "service").string()},
                  folder.path() / "service.log"),
          port(service.WaitForPort()) {}

    // The check sits here because ASSERT_NE returns from its function, which a constructor does
    // not allow. A fatal failure in SetUp also keeps the test body from running against a service
    // that never came up.
    void SetUp() override { ASSERT_NE(port, 0) << service.Log(); }

    std::string ServiceUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::filesystem::path Installation(const std::string& player) const { return folder.path() / player; }

    testsupport::ProgramOutcome Kayak(const std::string& player, const std::string& serviceUrl,
                                      const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--headless", "--data-dir", Installation(player).string(),
                                        "--service-url", serviceUrl};
        all.insert(all.end(), args.begin(), args.end());
        return testsupport::RunProgram(KAYAK_PATH, all, folder.path());
    }

    testsupport::ProgramOutcome PlayLevel(const std::string& level, const std::string& player,
                                          const std::string& serviceUrl,
                                          std::vector<std::string> hooks = {}) {
        // Autopilot and a fixed seed take the player's input and chance out of the race, so
        // separate runs can be compared.
        hooks.insert(hooks.end(), {"--level", level, "--autopilot", "--seed", "7"});
        return Kayak(player, serviceUrl, hooks);
    }

    testsupport::ProgramOutcome PlayLevel1(const std::string& player, const std::string& serviceUrl,
                                           std::vector<std::string> hooks = {}) {
        return PlayLevel("1", player, serviceUrl, std::move(hooks));
    }

    static engine::Json Report(const testsupport::ProgramOutcome& run) {
        std::string error;
        std::optional<engine::Json> line = engine::Json::Parse(run.out, error);
        // A failure is recorded without ending the test, since this function has to return a
        // value; the caller then goes on with a default Json.
        EXPECT_TRUE(line.has_value()) << error << " in '" << run.out << "'";
        return line.value_or(engine::Json());
    }

    engine::Store StoreOf(const std::string& player) const {
        // Opened anew on each call, so call it after the run whose results are wanted.
        return engine::Store(engine::DataFolder::SettingsFile(Installation(player)));
    }

    Identity IdentityOf(const std::string& player) const {
        const engine::Store store = StoreOf(player);
        return {store.GetString("PlayerUUID"),
                store.GetString("PlayerNick") + "#" + store.GetString("PlayerDiscriminator")};
    }

    // The service's answer to a POST, as the game's client would send it.
    engine::Json Ask(const std::string& path, const engine::Json& body) const {
        httplib::Client client("127.0.0.1", port);
        // Waits up to 20 seconds for an answer before the request counts as failed.
        client.set_read_timeout(20, 0);
        const httplib::Result result = client.Post(path.c_str(), body.Dump(), "application/json");
        // The result converts to false when no response arrived at all, and is then not
        // dereferenced: the message shows status 0 and an empty body. A response with another
        // status fails the check too, but its body is still parsed below.
        EXPECT_TRUE(result && result->status == 200)
            << path << ": " << (result ? result->status : 0) << " " << (result ? result->body : "");
        std::string error;
        return result ? engine::Json::Parse(result->body, error).value_or(engine::Json()) : engine::Json();
    }

    engine::Json Board(const std::string& path, const Identity& asker) const {
        // Asks for up to 25 rows in ascending order, so the shortest time comes first. The path
        // selects the global or the friends board.
        engine::Json body = engine::Json::Object();
        body.Set("uuid", asker.uuid).Set("level", "Level_1").Set("order", "ASC").Set("amount", 25);
        return Ask(path, body);
    }

    GhostData GhostOf(const Identity& player) const {
        engine::Json body = engine::Json::Object();
        body.Set("username", player.username).Set("level", "Level_1");
        return GhostData::FromJSON(Ask("/ghost/get", body)["data"]);
    }

    // The usernames of a board's rows with their scores.
    static std::vector<std::pair<std::string, int>> Rows(const engine::Json& board) {
        // Keeps the order of the board, so comparing the result with an expected list checks the
        // ranking as well as the rows.
        std::vector<std::pair<std::string, int>> rows;
        const engine::Json& list = board["leaderboard"];
        for (size_t i = 0; i < list.size(); ++i) {
            rows.emplace_back(list[i]["nick"].AsString() + "#" + list[i]["discriminator"].AsString(),
                              list[i]["score"].AsInt());
        }
        return rows;
    }

    // The best time in hundredths of a second: 4512 stands for 45.12 s. The fallback of -1 cannot
    // be mistaken for a real time.
    int StoredBest(const std::string& player) const { return StoreOf(player).GetInt("HighscoreLevel_1", -1); }

    // The order of these three members matters. The service is given paths inside the folder and
    // the port is asked of the service, so they are initialised in this order; destruction runs in
    // reverse, ending the service before its folder goes.
    testsupport::TempFolder folder;
    servertest::ServiceProcess service;
    int port = 0;
};

TEST_F(KayakOnline, FinishingALevelOnlineSubmitsTheBestTimeAndUploadsItsGhost) {
    const testsupport::ProgramOutcome run = PlayLevel1("ann", ServiceUrl(), {"--nick", "Ann"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("[error]")));
    const engine::Json report = Report(run);
    EXPECT_TRUE(report["online"].AsBool());
    EXPECT_TRUE(report["submitted"].AsBool());

    const Identity ann = IdentityOf("ann");
    EXPECT_THAT(ann.username, ::testing::StartsWith("Ann#"));
    EXPECT_TRUE(StoreOf("ann").GetInt("PlayerNickSetByPlayer") == 1);
    // The whole list is compared, so a second row, or a score other than the one kept on the
    // device, fails the test.
    const std::vector<std::pair<std::string, int>> expected = {{ann.username, StoredBest("ann")}};
    EXPECT_EQ(Rows(Board("/leaderboard/global", ann)), expected);

    const GhostData ghost = GhostOf(ann);
    EXPECT_EQ(ghost.LevelID, "Level_1");
    // Has to stop the test on failure, because back() below needs at least one frame.
    ASSERT_GT(ghost.Frames.size(), 100u);
    EXPECT_NEAR(ghost.Frames.back().Time, report["time"].AsFloat(), 0.2f);
}

// However long the service takes to answer, and however many frames the
// game steps meanwhile before the level, the race is the same: two fresh
// installations online and one that finds no service finish in the same time,
// on a level whose coin groups and animals draw random numbers.
TEST_F(KayakOnline, TheSameLevelAndSeedTakeTheSameTimeOnlineAndOffline) {
    // The elements of a braced list are evaluated from left to right, so the three games run one
    // after another.
    const std::vector<testsupport::ProgramOutcome> runs = {
        PlayLevel("13", "ann", ServiceUrl(), {"--nick", "Ann"}),
        PlayLevel("13", "bea", ServiceUrl(), {"--nick", "Bea"}),
        PlayLevel("13", "cid", testsupport::TestService::ClosedPortUrl(), {"--nick", "Cid"})};
    std::vector<engine::Json> reports;
    for (const testsupport::ProgramOutcome& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        reports.push_back(Report(run));
    }
    EXPECT_TRUE(reports[0]["online"].AsBool() && reports[1]["online"].AsBool());
    EXPECT_FALSE(reports[2]["online"].AsBool(true));
    for (const engine::Json& report : reports) {
        // Compared exactly, without a tolerance: with the same seed even a small difference means
        // the waiting has changed the race.
        EXPECT_EQ(report["time"].AsFloat(), reports[0]["time"].AsFloat()) << report.Dump();
        EXPECT_EQ(report["coins"].AsInt(), reports[0]["coins"].AsInt()) << report.Dump();
    }
}

// Without the service the run is kept on the device; the next arrival on
// the map with the service back sends it.
TEST_F(KayakOnline, ABestTimeMadeOfflineIsResubmittedOnTheNextVisitToTheMap) {
    const testsupport::ProgramOutcome offline =
        PlayLevel1("ann", testsupport::TestService::ClosedPortUrl(), {"--nick", "Ann"});
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    const engine::Json report = Report(offline);
    EXPECT_FALSE(report["online"].AsBool(true));
    EXPECT_FALSE(report["submitted"].AsBool(true));
    EXPECT_THAT(offline.err, HasSubstr("going on offline"));
    {
        const engine::Store store = StoreOf("ann");
        // The store keeps whole hundredths while the report has a finer time, so the two may
        // differ by up to one hundredth; 0.011 leaves a little room for float rounding. A run of
        // 45.127 s stored as 4512 is off by 0.007.
        EXPECT_NEAR(store.GetInt("HighscoreLevel_1", -1) / 100.0f, report["time"].AsFloat(), 0.011f);
        EXPECT_GT(store.GetFloatArray("Level_1GhostTime").size(), 100u);
        // Holds whether the flag is stored with another value or not stored at all.
        EXPECT_NE(store.GetInt("HighscoreSubmittedToServerLevel_1"), 1);
    }

    // The same player name brings back the data folder of the offline run, with the unsent time in
    // it. No level is raced here, so the score that reaches the board below is the earlier one.
    const testsupport::ProgramOutcome visit = Kayak("ann", ServiceUrl(), {"--nick", "Ann", "--visit-map"});
    ASSERT_EQ(visit.exitCode, 0) << visit.err;
    EXPECT_THAT(visit.err, HasSubstr("Loaded scene 'Map'"));
    EXPECT_THAT(visit.err, HasSubstr("Submitting un-submitted score Success for Leaderboard: Level_1"));
    EXPECT_EQ(StoreOf("ann").GetInt("HighscoreSubmittedToServerLevel_1"), 1);
    const Identity ann = IdentityOf("ann");
    const std::vector<std::pair<std::string, int>> expected = {{ann.username, StoredBest("ann")}};
    EXPECT_EQ(Rows(Board("/leaderboard/global", ann)), expected);
}

// Two installations race level 1 against one service; the second follows
// the first through the game's own client.
TEST_F(KayakOnline, APlayerWhoFollowsAnotherSeesBothOnTheFriendsAndGlobalBoards) {
    // Ann has to race first: her stored username is needed for Bea's --follow argument.
    ASSERT_EQ(PlayLevel1("ann", ServiceUrl(), {"--nick", "Ann"}).exitCode, 0);
    const Identity ann = IdentityOf("ann");
    const testsupport::ProgramOutcome bea =
        PlayLevel1("bea", ServiceUrl(), {"--nick", "Bea", "--follow", ann.username, "--seed", "3"});
    ASSERT_EQ(bea.exitCode, 0) << bea.err;
    EXPECT_THAT(bea.err, Not(HasSubstr("[error]")));
    EXPECT_THAT(bea.err, HasSubstr("follow " + ann.username));
    const Identity beaIdentity = IdentityOf("bea");

    // Which of the two is faster is not assumed. The expected rows are sorted by score, lowest
    // first, to match the ascending order Board() asks for.
    std::vector<std::pair<std::string, int>> both = {{ann.username, StoredBest("ann")},
                                                     {beaIdentity.username, StoredBest("bea")}};
    std::sort(both.begin(), both.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Asked with Bea's uuid, as she is the one who follows; her own row belongs on the friends
    // board too.
    EXPECT_EQ(Rows(Board("/leaderboard/friends", beaIdentity)), both);
    EXPECT_EQ(Rows(Board("/leaderboard/global", beaIdentity)), both);
    EXPECT_GT(GhostOf(ann).Frames.size(), 100u) << "Bea can race Ann's ghost";
}

}  // namespace
