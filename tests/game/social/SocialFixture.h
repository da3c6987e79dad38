#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/social/PlayerData.h"
#include "game/social/ServiceAddress.h"
#include "game/social/Social.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// A game fixture (`Game`: GameFixture or one built on it) whose social
// service is the loopback service.
template <class Game>
class Online : public WithService<Game> {
protected:
    using WithService<Game>::service;
    using WithService<Game>::FramesUntilSettled;

    Online() { QuillSocial::ServiceAddress::Use(service.url()); }
    ~Online() override {
        QuillSocial::ServiceAddress::Use(std::string(QuillSocial::ServiceAddress::kDefault));
    }

    // The four groups of the start-up check answer their probes with 200.
    void ServiceIsUp() {
        for (const char* group : {"/user", "/leaderboard", "/friends", "/ghost"}) {
            service.Answer(std::string(group) + "/status", 200, "{}");
        }
    }

    static constexpr const char* kUuid = "5f0c2a9e-credential-7d41";

    // As a successful user creation leaves the store.
    static void HaveUser(const std::string& nick = "Ann", const std::string& discriminator = "0420",
                         const std::string& uuid = kUuid) {
        PlayerData::SetPlayerUUID(uuid);
        PlayerData::SetPlayerNick(nick);
        PlayerData::SetPlayerDiscriminator(discriminator);
    }
};

// What the start-up scene leaves behind for the online half of the game: a
// fresh store, the loopback service as the social service and the client
// component that hosts the requests.
class SocialFixture : public Online<GameFixture> {
protected:
    // Runs the start-up check to its end against the service as it answers.
    void RunStartupCheck() {
        social.Initialize();
        EXPECT_TRUE(FramesUntilSettled());
    }

    QuillSocial::Social& social = engine::GameObject::Create("Social").AddComponent<QuillSocial::Social>();
};

}  // namespace testsupport
