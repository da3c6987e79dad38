/*
 * Drives each kind of social request into failure and checks that the player's uuid is absent from
 * everything logged on the way. The fixture scripts refusals and one valid identity, and registers
 * a level so that a map arrival has a score to resend. The test then works in three phases:
 * refused requests, a map arrival that retries the unsent score, and a second round against a
 * closed port. Each phase is settled before the next begins, so its failures are in the capture
 * before the address changes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ghost_data/GhostData.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/map/MapInitializer.h"
#include "game/progress/LevelLibrary.h"
#include "game/social/Friends.h"
#include "game/social/Ghost.h"
#include "game/social/Player.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using QuillSocial::Error;
using QuillSocial::Success;
using testsupport::TestService;

// Every action answers with an error, the user creation with an identity
// that its caller then fails to handle, and the leaderboard group is up.
class CredentialTest : public testsupport::SocialFixture {
protected:
    void SetUp() override {
        HaveUser();
        for (const char* action :
             {"/user/modify", "/leaderboard/put", "/leaderboard/global", "/leaderboard/friends",
              "/friends/get", "/friends/follow", "/ghost/put", "/ghost/get"}) {
            service.Answer(action, 403, R"({"message":"Refused"})");
        }
        // This is a complete identity, so CreatePlayer takes its success path and the exception
        // comes from the caller's own handler, not from parsing.
        service.Answer("/user/new", 200,
                       std::string(R"({"uuid":")") + kUuid + R"(","nick":"Ann","discriminator":"1"})");
        service.Answer("/leaderboard/status", 200, "{}");
        auto& library = engine::GameObject::Create("Levels").AddComponent<LevelLibrary>();
        auto& level = engine::GameObject::Create("Level 1", library.transform()).AddComponent<LevelData>();
        level.LeaderboardID = "Level_1";
        // The level's LeaderboardID equals the name used in SendEveryKindOfRequest, which lets the
        // map arrival find the score that was refused.
        library.Levels.push_back(level);
    }

    // Each request of the local player, with a new best of `time` seconds;
    // failures handled as the game's callers handle them, or mishandled.
    static void SendEveryKindOfRequest(float time) {
        auto logError = [](const Error& error) {
            engine::Log::Error(error.message);
        };
        // The generic parameter lets one lambda stand as a success callback for CreatePlayer and
        // as an error callback for the other requests.
        auto failToHandle = [](const auto&) {
            throw std::runtime_error("handler gone");
        };
        Leaderboard::SaveData("Level_1", time);
        Leaderboard::FromAPI(
            "Level_1", Leaderboard::Type::Global, nullptr,
            [](const Error& error, Leaderboard::Type) { engine::Log::Warning(error.message); });
        Leaderboard::FromAPI("Level_1", Leaderboard::Type::Friends, nullptr, nullptr);
        QuillSocial::Player::CreatePlayer("Ann", failToHandle, logError);
        QuillSocial::Player::ModifyNick(PlayerData::PlayerUUID(), "Bea", nullptr, failToHandle);
        QuillSocial::Friends::Get(nullptr, failToHandle);
        QuillSocial::Friends::Follow("Cy#0007", nullptr, logError);
        QuillSocial::Ghost::Put("Level_1", GhostData().ToJSON(), nullptr, logError);
        QuillSocial::Ghost::Get("Level_1", nullptr, failToHandle);
    }
};

TEST_F(CredentialTest, TheUuidNeverReachesTheLogWhateverGoesWrong) {
    engine::LogCapture log;
    SendEveryKindOfRequest(40.0f);
    ASSERT_TRUE(FramesUntilSettled());
    engine::GameObject::Create("Map").AddComponent<MapInitializer>();
    // Dividing the delay by the frame length gives the frames to wait; the 2 extra cover the
    // truncation by the cast and the frame in which the work starts.
    Frames(static_cast<int>(MapInitializer::kStartDelaySeconds / kFrame) + 2);
    ASSERT_TRUE(FramesUntilSettled());
    QuillSocial::ServiceAddress::Use(TestService::ClosedPortUrl());
    // 39 s beats the 40 s stored by the first round, so this is again a new best and a submission
    // is attempted, now against the closed port.
    SendEveryKindOfRequest(39.0f);
    ASSERT_TRUE(FramesUntilSettled());

    EXPECT_TRUE(log.Contains("Leaderboard submit failed: Refused", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Submitting un-submitted score Failed: Refused", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Leaderboard submit failed: Social API unreachable", engine::LogLevel::Error));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 12u);
    // The absence of the uuid means something only because the expectations above prove that
    // failures from all three phases were captured.
    EXPECT_FALSE(log.Contains(kUuid));
}

}  // namespace
