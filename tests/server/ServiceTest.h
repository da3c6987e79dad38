#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/json/Json.h"
#include "tests/server/ServiceStand.h"

namespace servertest {

// A JSON object with these members, in this order.
engine::Json Body(std::initializer_list<std::pair<std::string, engine::Json>> members);

// A ghost as the game writes it: a frame every 0.1 s up to `seconds`, the
// kayak going downriver at 5 m/s.
engine::Json GhostOf(double seconds, const std::string& level = "Level_1");

struct TestPlayer {
    std::string uuid;
    std::string nick;
    std::string discriminator;

    std::string Username() const { return nick + "#" + discriminator; }
};

// Each test runs against a fresh service, on SQLite, on PostgreSQL, and (in
// suites instantiated with kEveryMode) scaled out on PostgreSQL and Redis;
// skipped, with the reason, where PostgreSQL or Redis cannot run.
class ServiceTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;

    // Changes a suite makes to the service's configuration.
    virtual ServiceStand::Tuning Tuning() const { return {}; }

    ServiceStand& Service() { return *m_stand; }

    // A new player, by "/user/new"; an empty nick lets the service choose.
    TestPlayer NewPlayer(const std::string& nick = "");
    HttpAnswer PutScore(const TestPlayer& player, const std::string& level, int score);
    // "/leaderboard/global" or "/leaderboard/friends".
    HttpAnswer Board(const std::string& path, const TestPlayer& player, const std::string& level,
                     const std::string& order = "ASC", int amount = 25);
    HttpAnswer Follow(const TestPlayer& player, const std::string& username);

private:
    std::unique_ptr<ServiceStand> m_stand;
};

std::string StoreName(const testing::TestParamInfo<StoreKind>& info);

inline const auto kBothStores = testing::Values(StoreKind::Sqlite, StoreKind::Postgres);
inline const auto kEveryMode = testing::Values(StoreKind::Sqlite, StoreKind::Postgres, StoreKind::ScaledOut);

}  // namespace servertest
