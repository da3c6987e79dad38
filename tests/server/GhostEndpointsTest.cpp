/*
 * Checks how the service takes, keeps and serves the recorded ghost of a player's run. PutGhost
 * uploads one and GhostByName reads it back; between them PutScore sets the best time, which the
 * end of the ghost must match for it to be served. Scores count hundredths of a second while
 * frames carry seconds, so 3000 goes with 30.0. Refused uploads are mostly built by Edited from
 * one good recording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

// Set as the service's limit through Tuning, so that a recording of about 40 seconds is enough to
// reach it.
constexpr int kFrameLimit = 400;

// `ghost` with its frames changed by `change`.
engine::Json Edited(engine::Json ghost, const std::function<void(std::vector<engine::Json>&)>& change) {
    // The ghost is a parameter taken by value and its frames are copied out, so the caller's
    // recording stays unchanged and can serve the next case.
    std::vector<engine::Json> frames = ghost["Frames"].Elements();
    change(frames);
    engine::Json array = engine::Json::Array();
    for (engine::Json& frame : frames) {
        array.Push(std::move(frame));
    }
    ghost.Set("Frames", std::move(array));
    return ghost;
}

class GhostEndpoints : public ServiceTest {
protected:
    ServiceStand::Tuning Tuning() const override {
        return [](social::ServiceConfig& config) {
            config.ghostMaxFrames = kFrameLimit;
        };
    }

    HttpAnswer PutGhost(const TestPlayer& player, const engine::Json& ghost,
                        const std::string& level = "Level_1") {
        return Service().Post("/ghost/put", Body({{"uuid", player.uuid}, {"level", level}, {"data", ghost}}));
    }
    // Sends no uuid: naming the player is enough to read a ghost, whereas uploading needs the
    // player's uuid.
    HttpAnswer GhostByName(const std::string& username, const std::string& level = "Level_1") {
        return Service().Post("/ghost/get", Body({{"username", username}, {"level", level}}));
    }
};

TEST_P(GhostEndpoints, AGhostIsServedByUsernameAndUuidWhileItMatchesThePlayersBestTime) {
    const TestPlayer anna = NewPlayer("Anna");
    const engine::Json ghost = GhostOf(30.0);
    ASSERT_EQ(PutGhost(anna, ghost).status, 200);
    EXPECT_EQ(GhostByName(anna.Username()).status, 404) << "a ghost waits for the score of its run";

    PutScore(anna, "Level_1", 3000);
    const HttpAnswer byName = GhostByName(anna.Username());
    ASSERT_EQ(byName.status, 200) << byName.body;
    // Comparing the dumped text shows that the recording comes back whole, not merely that some
    // ghost is served.
    EXPECT_EQ(byName.json["data"].Dump(), ghost.Dump());
    const HttpAnswer byUuid = Service().Post("/ghost/get", Body({{"uuid", anna.uuid}, {"level", "Level_1"}}));
    EXPECT_EQ(byUuid.json["data"].Dump(), ghost.Dump());

    // The best time drops to 28.00 seconds while the kept ghost still ends at 30.0, two seconds
    // off, so it is no longer served. The next upload ends at 28.3, only 0.3 away, and is.
    PutScore(anna, "Level_1", 2800);
    const HttpAnswer stale = GhostByName(anna.Username());
    EXPECT_EQ(stale.status, 404);
    EXPECT_FALSE(stale.json["message"].AsString().empty());
    ASSERT_EQ(PutGhost(anna, GhostOf(28.3)).status, 200);
    EXPECT_EQ(GhostByName(anna.Username()).status, 200);
}

TEST_P(GhostEndpoints, ItsLastFrameMustLieWithinHalfASecondOfTheBestTime) {
    // The best time is 30.00 seconds in each case. Ends at 29.5 and 30.5 are still served, so the
    // half second itself is included; 29.4 and 30.6 fall outside.
    const struct {
        double lastFrame;
        bool served;
    } cases[] = {{30.0, true}, {30.5, true}, {29.5, true}, {30.6, false}, {29.4, false}};
    for (const auto& c : cases) {
        // Each case needs its own player: a ghost kept from an earlier case could otherwise be
        // served in place of the one under test.
        const TestPlayer player = NewPlayer("Racer");
        PutScore(player, "Level_1", 3000);
        PutGhost(player, GhostOf(c.lastFrame));
        EXPECT_EQ(GhostByName(player.Username()).status, c.served ? 200 : 404) << c.lastFrame;
    }
}

TEST_P(GhostEndpoints, AGhostSlowerThanTheBestTimeDoesNotReplaceTheOneKept) {
    const TestPlayer anna = NewPlayer("Anna");
    PutGhost(anna, GhostOf(30.0));
    PutScore(anna, "Level_1", 3000);
    // A slower ghost is not an error: the answer is 200 and its "kept" field tells that the upload
    // was dropped.
    const HttpAnswer slower = PutGhost(anna, GhostOf(35.0));
    ASSERT_EQ(slower.status, 200);
    // The fallback is true, so an answer without the field fails the check too.
    EXPECT_FALSE(slower.json["kept"].AsBool(true));
    EXPECT_EQ(GhostByName(anna.Username()).json["data"].Dump(), GhostOf(30.0).Dump());
}

TEST_P(GhostEndpoints, GhostsUnlikeTheGamesRecordingsAreRefusedSayingWhy) {
    const TestPlayer anna = NewPlayer("Anna");
    const engine::Json good = GhostOf(10.0);
    // Each ghost breaks one rule. The final one ends at 21474836.48 seconds, which is 2147483648
    // hundredths, one more than a signed 32-bit integer holds, so the range must be checked before
    // the time is narrowed to such a type.
    const struct {
        const char* what;
        engine::Json ghost;
        const char* level;
    } cases[] = {
        {"not an object", engine::Json("ghost"), "Level_1"},
        {"no frames", Body({{"Boat", "Canoe"}}), "Level_1"},
        {"an empty frame list", Body({{"Boat", "Canoe"}, {"Frames", engine::Json::Array()}}), "Level_1"},
        {"a boat that is not text", Body({{"Boat", 3}, {"Frames", good["Frames"]}}), "Level_1"},
        {"another level's ghost", good, "Level_2"},
        {"a time that is text", Edited(good, [](auto& f) { f[3].Set("t", "0.4"); }), "Level_1"},
        {"a frame without a position",
         Edited(good,
                [](auto& f) {
                    f[3] = Body({{"t", 0.4}});
                }),
         "Level_1"},
        {"a rotation without z",
         Edited(good,
                [](auto& f) {
                    f[3].Set("pr", Body({{"x", 1}, {"y", 2}}));
                }),
         "Level_1"},
        {"frames out of order", Edited(good, [](auto& f) { std::swap(f[3], f[4]); }), "Level_1"},
        {"a repeated time", Edited(good, [](auto& f) { f[4].Set("t", f[3]["t"]); }), "Level_1"},
        {"a negative time", Edited(good, [](auto& f) { f[0].Set("t", -0.1); }), "Level_1"},
        {"a jump faster than a boat",
         Edited(good,
                [](auto& f) {
                    // The times stay in order; only the distance to the neighbouring frames
                    // becomes too great for the time between them.
                    f[5].Set("p", Body({{"x", 1.5}, {"y", 0.25}, {"z", 80.0}}));
                }),
         "Level_1"},
        {"too many frames", GhostOf((kFrameLimit + 1) / 10.0), "Level_1"},
        {"a last frame beyond the slowest score, past 2^31 hundredths",
         Edited(good, [](auto& f) { f.back().Set("t", 21474836.48); }), "Level_1"},
    };
    for (const auto& c : cases) {
        const HttpAnswer answer = PutGhost(anna, c.ghost, c.level);
        EXPECT_EQ(answer.status, 400) << c.what;
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << c.what;
    }
    // The table refuses 40.1 seconds and this accepts 40.0, which pins the frame limit from both
    // sides.
    EXPECT_EQ(PutGhost(anna, GhostOf(kFrameLimit / 10.0)).status, 200);
}

TEST_P(GhostEndpoints, AGhostOfAnUnknownPlayerIsNotFoundAndAnUnknownUuidIsRefused) {
    EXPECT_EQ(GhostByName("Nobody#0000").status, 404);
    EXPECT_EQ(Service().Post("/ghost/get", Body({{"uuid", "unknown"}, {"level", "Level_1"}})).status, 403);
    EXPECT_EQ(PutGhost({"unknown", "", ""}, GhostOf(3.0)).status, 403);
    // The player exists here, so the 400 is due to the absent data and not to the uuid.
    EXPECT_EQ(
        Service().Post("/ghost/put", Body({{"uuid", NewPlayer("Anna").uuid}, {"level", "Level_1"}})).status,
        400);
}

INSTANTIATE_TEST_SUITE_P(Stores, GhostEndpoints, kEveryMode, StoreName);

}  // namespace
}  // namespace servertest
