#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/SaveKeys.h"
#include "game/social/Player.h"
#include "game/social/PlayerData.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using QuillSocial::Error;
using QuillSocial::Success;
using testsupport::TestService;

// The local identity as the callers see it, taken at one moment.
struct Identity {
    std::string uuid;
    std::string nick;
    std::string discriminator;
    std::string username;
    bool nickSet;
    bool nickSetByPlayer;

    // The values are listed in the order the members are declared, since aggregate initialization
    // matches them by position; several members share a type, so a swap would compile.
    static Identity Now() {
        return {PlayerData::PlayerUUID(),          PlayerData::PlayerNick(),
                PlayerData::PlayerDiscriminator(), PlayerData::PlayerUsername(),
                PlayerData::PlayerNickSet(),       PlayerData::PlayerNickSetByPlayer()};
    }
    // Compares all six members, so one assertion covers the whole identity.
    bool operator==(const Identity&) const = default;
};

// GoogleTest finds this function by the argument's type and uses it in failure messages, which
// then show the fields instead of raw bytes. It must stay in the same namespace as Identity to be
// found.
void PrintTo(const Identity& id, std::ostream* out) {
    *out << "{" << id.uuid << ", " << id.nick << ", " << id.discriminator << ", " << id.username << ", "
         << id.nickSet << ", " << id.nickSetByPlayer << "}";
}

// With nothing stored the nick reads as "You", and the username is nick, "#" and discriminator
// joined, hence "You#" with nothing after the sign.
const Identity kNoUser{"", "You", "", "You#", false, false};

class PlayerDataTest : public testsupport::SocialFixture {
protected:
    static constexpr const char* kNewUser = R"({"uuid":"u-77","nick":"Ann","discriminator":"0420"})";
};

TEST_F(PlayerDataTest, ANewInstallationHasNoUser) {
    EXPECT_EQ(Identity::Now(), kNoUser);
}

// The caller's callback already finds the new identity stored; the service
// chose the nick, so it was not set by the player.
TEST_F(PlayerDataTest, ACreatedUserIsStoredBeforeTheCallerHearsOfIt) {
    service.Answer("/user/new", 200, kNewUser);
    std::vector<Identity> seen;
    // The snapshot is taken inside the callback and not after it, because only that shows the
    // identity was stored before the caller was told.
    QuillSocial::Player::CreatePlayer([&seen](const Success&) { seen.push_back(Identity::Now()); }, nullptr);
    ASSERT_TRUE(FramesUntilSettled());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Identity{"u-77", "Ann", "0420", "Ann#0420", true, false}));
}

TEST_F(PlayerDataTest, ANameChangeKeepsTheUuid) {
    HaveUser("Ann", "0420", "u-77");
    service.Answer("/user/modify", 200, R"({"nick":"Bea","discriminator":"0007"})");
    std::vector<Identity> seen;
    QuillSocial::Player::ModifyNick(
        PlayerData::PlayerUUID(), "Bea", [&seen](const Success&) { seen.push_back(Identity::Now()); },
        nullptr);
    ASSERT_TRUE(FramesUntilSettled());
    ASSERT_EQ(seen.size(), 1u);
    // The answer carries no uuid, so "u-77" must survive from the store, while the discriminator
    // changes from 0420 to 0007 along with the nick. The last flag stays false: renaming through
    // this call does not by itself mark the nick as the player's own.
    EXPECT_EQ(seen[0], (Identity{"u-77", "Bea", "0007", "Bea#0007", true, false}));
}

// One way for a creation to fail, with the message that the caller should receive.
struct FailedCreation {
    const char* name;
    int status;  // 0: the service is not there
    const char* body;
    std::string message;
};

// Derives from PlayerDataTest to share its fixture and adds the failure row as the parameter.
class UserCreationFailure : public PlayerDataTest, public ::testing::WithParamInterface<FailedCreation> {};

// An answer that is no identity counts as a failure: a half-stored user
// would never be asked for a name again.
TEST_P(UserCreationFailure, StoresNothingAndReachesTheErrorCallback) {
    const FailedCreation& row = GetParam();
    if (row.status == 0) {
        QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    } else {
        service.Answer("/user/new", row.status, row.body);
    }
    std::vector<std::string> errors;
    bool succeeded = false;
    QuillSocial::Player::CreatePlayer(
        "Ann", [&succeeded](const Success&) { succeeded = true; },
        [&errors](const Error& error) { errors.push_back(error.message); });
    ASSERT_TRUE(FramesUntilSettled());
    EXPECT_FALSE(succeeded);
    // Comparing with a one-element list also checks that the error callback ran exactly once.
    EXPECT_EQ(errors, std::vector<std::string>{row.message});
    EXPECT_EQ(Identity::Now(), kNoUser);
}

// A refusal passes the service's own message through. The three rows with status 200 have bodies
// that give no identity: a missing uuid, a number where the nick should be text, and no JSON at
// all. They share one message, and the unreachable service has its own.
INSTANTIATE_TEST_SUITE_P(
    Player, UserCreationFailure,
    ::testing::Values(
        FailedCreation{"Refused", 400, R"({"message":"That nick is taken"})", "That nick is taken"},
        FailedCreation{"NoUuid", 200, R"({"nick":"Ann","discriminator":"0420"})",
                       QuillSocial::API::kUnparsableResponse},
        FailedCreation{"NumberForNick", 200, R"({"uuid":"u-77","nick":7,"discriminator":"0420"})",
                       QuillSocial::API::kUnparsableResponse},
        FailedCreation{"NotJson", 200, "<html></html>", QuillSocial::API::kUnparsableResponse},
        FailedCreation{"Unreachable", 0, "", QuillSocial::API::kUnreachable}),
    [](const ::testing::TestParamInfo<FailedCreation>& info) { return std::string(info.param.name); });

// The near misses cover case, a space at either end, a shortened discriminator and a missing "#".
// "You#" is the name shown when no user exists, and it must not match once one is stored.
TEST_F(PlayerDataTest, TheUsernameMatchesOnlyExactly) {
    HaveUser("Ann", "0420", "u-77");
    const std::pair<const char*, bool> names[] = {
        {"Ann#0420", true},   {"ann#0420", false}, {"ANN#0420", false}, {"Ann#0420 ", false},
        {" Ann#0420", false}, {"Ann#042", false},  {"Ann0420", false},  {"You#", false}};
    for (const auto& [name, matches] : names) {
        EXPECT_EQ(PlayerData::IsPlayer(name), matches) << name;
    }
    const PlayerData row("Cy", "0007", "");
    EXPECT_EQ(row.GetUserName(), "Cy#0007");
    EXPECT_EQ(PlayerData::GetUsername(row), "Cy#0007");
}

TEST_F(PlayerDataTest, AnyStoredNickCountsAsSetAndOnlyAStoredOneMarksItTheirOwn) {
    // An empty nick is stored on purpose: the key's presence decides, so "You" no longer applies.
    // The username becomes "#" because nick and discriminator are both empty.
    store().SetString(SaveKeys::PlayerNick, "");
    EXPECT_TRUE(PlayerData::PlayerNickSet());
    EXPECT_EQ(PlayerData::PlayerNick(), "");
    EXPECT_EQ(PlayerData::PlayerUsername(), "#");

    // Only a stored 1 counts as true; the 2 shows that the flag is not read as "anything but
    // zero".
    const std::pair<int, bool> flags[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& [stored, byPlayer] : flags) {
        store().SetInt(SaveKeys::PlayerNickSetByPlayer, stored);
        EXPECT_EQ(PlayerData::PlayerNickSetByPlayer(), byPlayer) << stored;
    }
}

}  // namespace
