#include "tests/server/ServiceTest.h"

#include <cmath>

#include "tests/server/TestPostgres.h"
#include "tests/server/TestRedis.h"

namespace servertest {

engine::Json Body(std::initializer_list<std::pair<std::string, engine::Json>> members) {
    engine::Json body = engine::Json::Object();
    for (const auto& [name, value] : members) {
        body.Set(name, value);
    }
    return body;
}

// A ghost as the game writes it: a frame every 0.1 s up to `seconds`, the
// kayak going downriver at 5 m/s.
engine::Json GhostOf(double seconds, const std::string& level) {
    engine::Json frames = engine::Json::Array();
    for (long i = 1; i <= std::lround(seconds * 10.0); ++i) {
        const double t = static_cast<double>(i) / 10.0;
        frames.Push(Body({{"t", t},
                          {"p", Body({{"x", 1.5}, {"y", 0.25}, {"z", t * 5.0}})},
                          {"br", Body({{"x", 0.0}, {"y", 350.0}, {"z", 2.5}})},
                          {"pr", Body({{"x", 10.0}, {"y", 20.0}, {"z", 30.0}})}}));
    }
    return Body(
        {{"LevelID", level}, {"Boat", "Canoe"}, {"Helmet", ""}, {"Paddle", "Oar"}, {"Frames", frames}});
}

void ServiceTest::SetUp() {
    if (GetParam() != StoreKind::Sqlite && !TestPostgres::Get().Available()) {
        GTEST_SKIP() << TestPostgres::Get().Problem();
    }
    if (GetParam() == StoreKind::ScaledOut && !TestRedis::Get().Available()) {
        GTEST_SKIP() << TestRedis::Get().Problem();
    }
    m_stand = std::make_unique<ServiceStand>(GetParam(), Tuning());
}

TestPlayer ServiceTest::NewPlayer(const std::string& nick) {
    const HttpAnswer answer = Service().Post("/user/new", nick.empty() ? Body({}) : Body({{"nick", nick}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return {answer.json["uuid"].AsString(), answer.json["nick"].AsString(),
            answer.json["discriminator"].AsString()};
}

HttpAnswer ServiceTest::PutScore(const TestPlayer& player, const std::string& level, int score) {
    return Service().Post("/leaderboard/put",
                          Body({{"uuid", player.uuid}, {"level", level}, {"score", score}}));
}

HttpAnswer ServiceTest::Board(const std::string& path, const TestPlayer& player, const std::string& level,
                              const std::string& order, int amount) {
    return Service().Post(
        path, Body({{"uuid", player.uuid}, {"level", level}, {"order", order}, {"amount", amount}}));
}

HttpAnswer ServiceTest::Follow(const TestPlayer& player, const std::string& username) {
    return Service().Post("/friends/follow", Body({{"uuid", player.uuid}, {"requested_username", username}}));
}

std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::Sqlite:
            return "SQLite";
        case StoreKind::Postgres:
            return "PostgreSQL";
        case StoreKind::ScaledOut:
            return "ScaledOut";
    }
    return "Unknown";
}

}  // namespace servertest
