#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/ghost_data/GhostData.h"
#include "game/social/Friends.h"
#include "game/social/Ghost.h"
#include "game/social/Leaderboard.h"
#include "game/social/Player.h"
#include "game/social/PlayerData.h"
#include "game/social/Social.h"
#include "tests/game/social/EitherServiceFixture.h"

namespace {

using testsupport::ServiceKind;
using SortOrder = QuillSocial::Leaderboard::SortOrder;

// What one request ended with.
struct Outcome {
    // Set by both callbacks, so it says that an answer came and not that it was a success.
    bool answered = false;
    std::optional<engine::Json> data;  // set on a success
    std::string error;
};

using Send = std::function<void(QuillSocial::SuccessCallback, QuillSocial::ErrorCallback)>;

class ServiceProtocol : public testsupport::EitherServiceFixture {
protected:
    // Sends with `send` and steps frames until the answer has come.
    Outcome Ask(const Send& send) {
        Outcome outcome;
        send(
            [&outcome](const QuillSocial::Success& success) {
                outcome.answered = true;
                outcome.data = success.data;
            },
            [&outcome](const QuillSocial::Error& error) {
                outcome.answered = true;
                outcome.error = error.message;
            });
        // A request that never ends leaves the error empty and would pass the next check, so
        // reaching the limit of 5.0 has to be a failure in its own right.
        EXPECT_TRUE(FramesUntil([&outcome] { return outcome.answered; }, 5.0));
        EXPECT_EQ(outcome.error, "");
        return outcome;
    }

    // A run of level 3 at 1 m/s, sampled as the recorder does, whose last
    // frame matches the best time 45.67 s.
    static GhostData RunOfLevel3() {
        GhostData ghost;
        ghost.LevelID = "Level_3";
        ghost.Boat = "Kayak_Yellow";
        // The last frame is the last multiple of 0.12 s not above 45.67: 380 × 0.12 = 45.6 fits
        // and 381 × 0.12 = 45.72 does not, so there are 380 frames. Multiplying the index each
        // time avoids the rounding error that repeated addition would build up.
        for (int i = 1; i * 0.12f <= 45.67f; ++i) {
            GhostData::Frame frame;
            frame.Time = static_cast<float>(i) * 0.12f;
            // At 1 m/s the distance along z equals the time, so the last frame lies at about 45.6
            // m.
            frame.Position = {0.0f, 0.0f, frame.Time};
            ghost.Frames.push_back(frame);
        }
        return ghost;
    }

    void StandInHoldsTheGhost(const GhostData& ghost) {
        if (GetParam() == ServiceKind::StandIn) {
            service.Answer("/ghost/get", 200, R"({"data":)" + ghost.ToJSON().Dump() + "}");
        }
    }
};

TEST_P(ServiceProtocol, TheStartupCheckPasses) {
    RunStartupCheck();
    EXPECT_TRUE(QuillSocial::Social::IsInitialized());
}

// One player's way through every group, reading what the game reads.
TEST_P(ServiceProtocol, EveryActionIsAnsweredWithTheMembersTheGameReads) {
    // A player to follow; the local identity is then replaced by our own.
    Ask([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer("Cyan", ok, fail); });
    const std::string followed = PlayerData::PlayerUsername();
    Ask([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer(kNick, ok, fail); });
    const std::string uuid = PlayerData::PlayerUUID();
    const std::string username = PlayerData::PlayerUsername();
    EXPECT_FALSE(uuid.empty());
    EXPECT_EQ(PlayerData::PlayerNick(), kNick);
    EXPECT_FALSE(PlayerData::PlayerDiscriminator().empty());

    Ask([](auto ok, auto fail) { QuillSocial::Leaderboard::Submit(4567, "Level_3", ok, fail); });
    // Both boards have the same signature, so one loop checks them. Only this player has submitted
    // a score and nobody is followed yet, so each board must hold a single row, the player's own,
    // at rank 1.
    for (const auto board : {&QuillSocial::Leaderboard::Global, &QuillSocial::Leaderboard::Friends}) {
        const Outcome answer =
            Ask([board](auto ok, auto fail) { board("Level_3", 25, SortOrder::ASC, ok, fail); });
        ASSERT_TRUE(answer.data.has_value());
        const engine::Json& rows = (*answer.data)["leaderboard"];
        ASSERT_EQ(rows.size(), 1u) << answer.data->Dump();
        EXPECT_EQ(rows[0]["nick"].AsString() + "#" + rows[0]["discriminator"].AsString(), username);
        EXPECT_EQ(rows[0]["score"].AsInt(), 4567);
        EXPECT_EQ((*answer.data)["rank"].AsInt(), 1);
    }

    const GhostData ghost = RunOfLevel3();
    StandInHoldsTheGhost(ghost);
    Ask([&ghost](auto ok, auto fail) { QuillSocial::Ghost::Put("Level_3", ghost.ToJSON(), ok, fail); });
    const Outcome fetched =
        Ask([&username](auto ok, auto fail) { QuillSocial::Ghost::Get("Level_3", username, ok, fail); });
    ASSERT_TRUE(fetched.data.has_value());
    const GhostData back = GhostData::FromJSON((*fetched.data)["data"]);
    EXPECT_EQ(back.LevelID, "Level_3");
    ASSERT_EQ(back.Frames.size(), ghost.Frames.size());
    // Frames lie 0.12 m apart, so a tolerance of 0.01 m allows for rounding on the way but still
    // tells the last frame from its neighbour.
    EXPECT_NEAR(back.Frames.back().Position.z, ghost.Frames.back().Position.z, 0.01f);

    Ask([&followed](auto ok, auto fail) { QuillSocial::Friends::Follow(followed, ok, fail); });
    const Outcome friends = Ask([](auto ok, auto fail) { QuillSocial::Friends::Get(ok, fail); });
    ASSERT_TRUE(friends.data.has_value());
    const engine::Json& list = (*friends.data)["friends"];
    ASSERT_EQ(list.size(), 1u) << friends.data->Dump();
    EXPECT_EQ(list[0]["nick"].AsString() + "#" + list[0]["discriminator"].AsString(), followed);

    Ask([&uuid](auto ok, auto fail) { QuillSocial::Player::ModifyNick(uuid, "Bea", ok, fail); });
    EXPECT_EQ(PlayerData::PlayerNick(), "Bea");
    // The service must accept the uuid it issued, and the rename must leave that uuid in place.
    EXPECT_EQ(PlayerData::PlayerUUID(), uuid);
}

// What a player does to race someone else's run: the other player's ghost,
// asked for by their username from this player's own identity.
TEST_P(ServiceProtocol, AnotherPlayersGhostIsFetchedByTheirUsername) {
    Ask([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer("Cyan", ok, fail); });
    // Kept before the second player is created, since afterwards PlayerData describes only the new
    // one.
    const std::string first = PlayerData::PlayerUsername();
    const GhostData ghost = RunOfLevel3();
    StandInHoldsTheGhost(ghost);
    Ask([&ghost](auto ok, auto fail) { QuillSocial::Ghost::Put("Level_3", ghost.ToJSON(), ok, fail); });
    Ask([](auto ok, auto fail) { QuillSocial::Leaderboard::Submit(4567, "Level_3", ok, fail); });

    // From here on the local identity is the second player, so the fetch below can find the ghost
    // only through the username passed to it.
    Ask([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer(kNick, ok, fail); });
    const Outcome fetched =
        Ask([&first](auto ok, auto fail) { QuillSocial::Ghost::Get("Level_3", first, ok, fail); });
    ASSERT_TRUE(fetched.data.has_value());
    const GhostData back = GhostData::FromJSON((*fetched.data)["data"]);
    EXPECT_EQ(back.Boat, ghost.Boat);
    ASSERT_EQ(back.Frames.size(), ghost.Frames.size());
    // The tolerance is far below the 0.12 s between frames, so a run missing its last sample could
    // not pass.
    EXPECT_NEAR(back.Frames.back().Time, ghost.Frames.back().Time, 0.005f);
}

// Each test runs once for each kind of service, and the name function puts the kind into the
// test's name, so a failure shows which side disagrees.
INSTANTIATE_TEST_SUITE_P(Social, ServiceProtocol, ::testing::Values(ServiceKind::StandIn, ServiceKind::Real),
                         testsupport::ServiceKindName);

}  // namespace
