#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "tests/server/ServiceProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDump.h"

namespace {

using testsupport::DumpedTexts;

using ::testing::HasSubstr;

// Installations of the real game in a window on a virtual display against
// one real social service on a free loopback port: a script taps the
// social popups by name, the autopilot paddles the races.
class KayakSocialJourney : public ::testing::Test {
protected:
    KayakSocialJourney()
        : service({"--port", "0", "--data-dir", (folder.path() / "service").string()},
                  folder.path() / "service.log"),
          port(service.WaitForPort()) {}

    void SetUp() override { ASSERT_NE(port, 0) << service.Log(); }

    std::filesystem::path Installation(const std::string& player) const { return folder.path() / player; }

    // Every frame drawn: the scripts' fixed times then leave the service as
    // much real time to answer as these journeys always had; drawing one
    // frame in ten would leave it a fraction of that.
    testsupport::ProgramOutcome Play(const std::string& player, const std::string& script,
                                     const std::vector<std::string>& extra = {}) {
        const std::filesystem::path file = folder.path() / (player + "-script.txt");
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--data-dir",    Installation(player).string(),
                                         "--service-url", "http://127.0.0.1:" + std::to_string(port),
                                         "--frames",      "30000",
                                         "--script",      file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunInWindow(RUN_WITH_DISPLAY, KAYAK_PATH, args, folder.path());
    }

    // A race of level 1 without a window by a player called `nick`, who is
    // created on the service first; their time and ghost go up to it.
    testsupport::ProgramOutcome RaceLevelOneAs(const std::string& player, const std::string& nick) {
        return testsupport::RunProgram(KAYAK_PATH,
                                       {"--headless", "--data-dir", Installation(player).string(),
                                        "--service-url", "http://127.0.0.1:" + std::to_string(port), "--nick",
                                        nick, "--level", "1", "--autopilot", "--seed", "7"},
                                       folder.path());
    }

    engine::Store StoreOf(const std::string& player) const {
        return engine::Store(engine::DataFolder::SettingsFile(Installation(player)));
    }

    std::string UsernameOf(const std::string& player) const {
        const engine::Store store = StoreOf(player);
        return store.GetString("PlayerNick") + "#" + store.GetString("PlayerDiscriminator");
    }

    // The service's answer to a POST of `body`: its status and parsed body.
    std::pair<int, engine::Json> Ask(const std::string& path, const engine::Json& body) const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(20, 0);
        const httplib::Result result = client.Post(path.c_str(), body.Dump(), "application/json");
        if (!result) {
            return {0, engine::Json()};
        }
        std::string error;
        return {result->status, engine::Json::Parse(result->body, error).value_or(engine::Json())};
    }

    // The usernames the player of `installation` follows, as the service lists them.
    std::vector<std::string> FriendsOf(const std::string& player) const {
        engine::Json body = engine::Json::Object();
        body.Set("uuid", StoreOf(player).GetString("PlayerUUID"));
        const auto [status, answer] = Ask("/friends/get", body);
        EXPECT_EQ(status, 200) << player;
        std::vector<std::string> usernames;
        for (const engine::Json& entry : answer["friends"].Elements()) {
            usernames.push_back(entry["nick"].AsString() + "#" + entry["discriminator"].AsString());
        }
        return usernames;
    }

    // The tutorial with the autopilot, its end popup's way to the map, and
    // the name the map asks for typed and confirmed.
    static std::string TutorialAndName(const std::string& nick) {
        return "0.5 tap Popup_Prewarm/StartButton\n"
               "1.0 tap Popup_TutorialLevelEnd/Button\n"
               "1.5 tap Popup_InsertName/InputField\n"
               "1.6 text " +
               nick +
               "\n"
               "1.7 key Return down\n"
               "1.75 key Return up\n"
               "1.8 tap Popup_InsertName/Button_Confirm\n";
    }

    testsupport::TempFolder folder;
    servertest::ServiceProcess service;
    int port = 0;
};

TEST_F(KayakSocialJourney, AFreshInstallRacesTheTutorialThenNamesItsPlayerOnTheMap) {
    const auto run = Play("ann", TutorialAndName("Anna") + "4.0 dump-ui\n4.1 quit\n", {"--autopilot"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("The player has no name yet; the map asks for one"));
    EXPECT_THAT(run.err, HasSubstr("User creation successful"));

    const engine::Store store = StoreOf("ann");
    EXPECT_EQ(store.GetString("PlayerNick"), "Anna");
    EXPECT_EQ(store.GetInt("PlayerNickSetByPlayer"), 1);
    EXPECT_FALSE(store.GetString("PlayerUUID").empty());
    EXPECT_TRUE(FriendsOf("ann").empty()) << "the service knows the player, who follows nobody yet";

    const std::vector<std::string> coins = DumpedTexts(run.err, "UI_Map/UI_MapHUD/CoinCounter/Amount");
    ASSERT_FALSE(coins.empty()) << run.err;
    EXPECT_EQ(coins.back(), std::to_string(store.GetInt("CoinCount")));
}

constexpr const char* kFriendRows =
    "UI_Map/Popup_Friends/Content/Panel/Body/FriendList/Viewport/Content/UI_FriendItem/";
constexpr const char* kMapFriendsBoard =
    "UI_Map/Popup_MapPrewarm/Content/Panel/Body/Leaderboard/FriendsList/Viewport/Content/UI_LeaderboardItem/";

// Ann races level 1 first. On a fresh install Bea races the tutorial, names
// herself, follows Ann by her username in the add-friend popup and finds
// her in the friends list; the level popup's friends board shows Ann's row
// above her own, and its ghost button on Ann's row starts level 1 with
// Ann's ghost.
TEST_F(KayakSocialJourney, ASecondPlayerFollowsTheFirstAndRacesTheirGhostFromTheFriendsBoard) {
    const auto first = RaceLevelOneAs("ann", "Ann");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string ann = UsernameOf("ann");

    const auto run = Play("bea",
                          TutorialAndName("Bea") +
                              "2.5 tap Button_Friends\n"
                              "3.0 tap Popup_Friends/Button_OpenAddFriend\n"
                              "3.5 tap Popup_AddFriend/InputField\n"
                              "3.6 text " +
                              ann +
                              "\n"
                              "3.7 key Return down\n"
                              "3.75 key Return up\n"
                              "3.9 tap Popup_AddFriend/Button_AddFriend\n"
                              "5.5 dump-ui\n"
                              "5.6 tap Popup_Friends/CloseButton\n"
                              "6.2 tap Map_LevelNode=1\n"
                              "7.0 tap Popup_MapPrewarm/FriendsButton\n"
                              "8.0 dump-ui\n"
                              "8.1 tap FriendsList/UI_LeaderboardItem[1]/GhostButton\n"
                              "9.0 tap Popup_Prewarm/StartButton\n"
                              "10.0 tap Popup_LevelEnd/RestartButton\n"
                              "10.1 quit\n",
                          {"--autopilot"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("Friend added: " + ann));
    EXPECT_EQ(FriendsOf("bea"), std::vector<std::string>{ann});
    EXPECT_EQ(StoreOf("bea").GetInt("HasAddedFriend"), 1);

    EXPECT_THAT(DumpedTexts(run.err, std::string(kFriendRows) + "Name"), ::testing::Contains("Ann"));
    const std::vector<std::string> board = DumpedTexts(run.err, std::string(kMapFriendsBoard) + "Name");
    // Ann's row first with her time, then the player's own row without one.
    ASSERT_GE(board.size(), 2u) << run.err;
    EXPECT_EQ(board[0], "1. Ann");
    EXPECT_EQ(board[1], "You");

    EXPECT_THAT(run.out, HasSubstr(R"("level":1,"finished":true,)"));
    EXPECT_THAT(run.out, HasSubstr(R"("ghost":true)"));
}

}  // namespace
