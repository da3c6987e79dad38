/*
 * Checks following players by username and reading the followed list back over the service's
 * endpoints. A test creates its players first, since usernames and uuids come from them, then
 * posts requests and compares statuses or the names that FriendsOf builds from the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

class FriendsEndpoints : public ServiceTest {};

std::vector<std::string> FriendsOf(const HttpAnswer& answer) {
    std::vector<std::string> names;
    for (const engine::Json& friendRow : answer.json["friends"].Elements()) {
        names.push_back(friendRow["nick"].AsString() + "#" + friendRow["discriminator"].AsString());
    }
    return names;
}

TEST_P(FriendsEndpoints, PlayersFollowedByUsernameAreListedInTheOrderFollowed) {
    const TestPlayer anna = NewPlayer("Anna");
    const TestPlayer bert = NewPlayer("Bert");
    const TestPlayer cleo = NewPlayer("Cleo");
    EXPECT_EQ(Follow(anna, cleo.Username()).status, 200);
    EXPECT_EQ(Follow(anna, bert.Username()).status, 200);
    // Following Cleo again still answers 200, yet the list below holds her once and in her first
    // place, ahead of Bert.
    EXPECT_EQ(Follow(anna, cleo.Username()).status, 200);

    // The second run reads after a restart, so the list and its order must outlive the running
    // service.
    for (int run = 0; run < 2; ++run) {
        const HttpAnswer friends = Service().Post("/friends/get", Body({{"uuid", anna.uuid}}));
        ASSERT_EQ(friends.status, 200) << friends.body;
        EXPECT_EQ(FriendsOf(friends), (std::vector<std::string>{cleo.Username(), bert.Username()}));
        Service().Restart();
    }
    // Following goes one way: Anna follows Bert, but his own list stays empty.
    EXPECT_TRUE(FriendsOf(Service().Post("/friends/get", Body({{"uuid", bert.uuid}}))).empty());
}

TEST_P(FriendsEndpoints, UnknownUsersAndOneselfCannotBeFollowed) {
    const TestPlayer anna = NewPlayer("Anna");
    const TestPlayer bert = NewPlayer("Bert");
    const struct {
        engine::Json username;
        int status;
    } cases[] = {
        {"Nobody#0000", 404},
        {"bert#" + bert.discriminator, 404},
        {"Bert", 404},
        {anna.Username(), 400},
        {7, 400},
    };
    for (const auto& c : cases) {
        const HttpAnswer answer = Service().Post(
            "/friends/follow", Body({{"uuid", anna.uuid}, {"requested_username", c.username}}));
        EXPECT_EQ(answer.status, c.status) << c.username.Dump();
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << c.username.Dump();
    }
    // Bert's username is valid, so the 403 comes from the unknown uuid.
    EXPECT_EQ(Follow({"unknown", "", ""}, bert.Username()).status, 403);
    EXPECT_EQ(Service().Post("/friends/get", Body({{"uuid", "unknown"}})).status, 403);
}

INSTANTIATE_TEST_SUITE_P(Stores, FriendsEndpoints, kEveryMode, StoreName);

}  // namespace
}  // namespace servertest
