#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/social/ServiceAddress.h"
#include "tests/game/social/SocialFixture.h"
#include "tests/server/ServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

enum class ServiceKind { StandIn, Real };

inline std::string ServiceKindName(const ::testing::TestParamInfo<ServiceKind>& info) {
    return info.param == ServiceKind::StandIn ? "StandIn" : "RealService";
}

// The social fixture against either the test stand-in, scripted with the
// answers the real service gives, or the real kayak-social executable on a
// free loopback port with a fresh database. Tests that pass against both
// prove that the stand-in tells the client the truth and that the client
// and the service speak the same protocol.
class EitherServiceFixture : public SocialFixture, public ::testing::WithParamInterface<ServiceKind> {
protected:
    void SetUp() override {
        if (GetParam() == ServiceKind::StandIn) {
            AnswerAsTheRealServiceDoes();
            return;
        }
        real.emplace(
            std::vector<std::string>{"--port", "0", "--data-dir", (realFolder.path() / "data").string()},
            realFolder.path() / "service.log");
        const int port = real->WaitForPort();
        ASSERT_NE(port, 0) << real->Log();
        QuillSocial::ServiceAddress::Use("http://127.0.0.1:" + std::to_string(port));
    }

    // The stand-in's player, as the real service would have created them.
    static constexpr const char* kNick = "Ann";
    static constexpr const char* kDiscriminator = "0420";

    void AnswerAsTheRealServiceDoes() {
        ServiceIsUp();
        service.Answer("/user/new", 200,
                       std::string(R"({"uuid":")") + kUuid + R"(","nick":")" + kNick +
                           R"(","discriminator":")" + kDiscriminator + R"("})");
        service.Answer("/user/modify", 200, R"({"nick":"Bea","discriminator":"0007"})");
        service.Answer("/leaderboard/put", 200, R"({"score":4567,"rank":1})");
        const std::string board = std::string(R"({"leaderboard":[{"nick":")") + kNick + R"(","score":4567,)" +
                                  R"("discriminator":")" + kDiscriminator + R"("}],"rank":1,"score":4567})";
        service.Answer("/leaderboard/global", 200, board);
        service.Answer("/leaderboard/friends", 200, board);
        service.Answer("/friends/follow", 200, "{}");
        service.Answer("/friends/get", 200,
                       std::string(R"({"friends":[{"nick":")") + kNick + R"(","discriminator":")" +
                           kDiscriminator + R"("}]})");
        service.Answer("/ghost/put", 200, R"({"kept":true})");
    }

    TempFolder realFolder;
    std::optional<servertest::ServiceProcess> real;
};

}  // namespace testsupport
