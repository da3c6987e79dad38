/*
 * Takes a kayak run to a continue and checks where it resumes. The manager picks the checkpoint
 * nearest to the kayak, and ContinueGrant puts the kayak on that checkpoint's node, held until the
 * run is started again. The fixture builds the game manager and three checkpoints; GrantContinue
 * imitates the frozen popup and RaceTo brings the kayak to a chosen place. Time scale is shared by
 * everything here: the tests stop it, and a continue has to set it running again whether or not it
 * succeeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/flow/CheckpointManager.h"
#include "game/flow/ContinueGrant.h"
#include "game/flow/GameManager.h"
#include "game/kayak/IngameCamera.h"
#include "game/progress/ContinueCheckpoint.h"
#include "tests/game/level_objects/SmallKayakFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

// Checkpoints "A", "B", "C" at z = 0, 20, 40, in that order under the
// manager; each one's node lies 2 m beside it, turned a little.
class CheckpointTest : public testsupport::SmallKayakFixture {
protected:
    void SetUp() override {
        GameObject::Create("GameManager").AddComponent<GameManager>();
        GameObject& root = GameObject::Create("Checkpoints");
        root.AddComponent<CheckpointManager>();
        // The order of these calls is the order under the manager, which settles ties.
        AddCheckpoint(root, "A", 0.0f);
        AddCheckpoint(root, "B", 20.0f);
        AddCheckpoint(root, "C", 40.0f);
    }

    // A test that stops at a failed check may leave time frozen, which would stall the tests after
    // it.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    static void AddCheckpoint(GameObject& root, const std::string& name, float z) {
        GameObject& marker = GameObject::Create(name, root.transform());
        marker.transform().SetPosition({0.0f, 0.0f, z});
        GameObject& node = GameObject::Create(name + " node", marker.transform());
        // Set in world space although the node is a child of the marker, so the node of "B" lies
        // at (2, 0.5, 20).
        node.transform().SetPositionAndRotation({2.0f, 0.5f, z}, Quaternion::Euler(0.0f, 15.0f, 0.0f));
        marker.AddComponent<ContinueCheckpoint>().CheckpointNode = node.transform();
    }

    // Both accessors dereference the instance, so they may be used only while its object exists.
    CheckpointManager& Manager() { return *CheckpointManager::Instance(); }
    GameManager& Run() { return *GameManager::Instance(); }

    std::string NearestTo(const Vector3& position) { return Manager().NearestCheckpoint(position)->name(); }

    // What the continue popup does: the run is frozen while it is open.
    bool GrantContinue() {
        // Nothing here restores the time scale, so a test that finds it at 1 afterwards knows that
        // the continue did it.
        Time::SetTimeScale(0.0f);
        Steps(3);
        return ContinueGrant::Continue();
    }

    // The kayak keeps moving for the five steps and ends somewhat off the given position, so
    // callers choose places well away from the halfway points.
    void RaceTo(const Vector3& position) {
        MoveKayak(position);
        Player::Instance()->RB->SetVelocity({0.0f, 0.0f, 4.0f});
        Steps(5);
    }
};

struct NearestCase {
    Vector3 kayak;
    std::string checkpoint;
};

// Joins the fixture's checkpoints to the table of positions, which TEST_P requires.
class NearestCheckpointTest : public CheckpointTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestCheckpointTest, ChoosesByStraightLineDistanceWithTiesToTheFirst) {
    Steps(1);
    EXPECT_EQ(NearestTo(GetParam().kayak), GetParam().checkpoint);
}

// The last case lies well off the line: from (25, 0, 15) it is about 25.5 m to "B", 29.2 m to "A"
// and 35.4 m to "C". At z = 10.5, "B" wins with 9.5 m against 10.5 m.
INSTANTIATE_TEST_SUITE_P(Positions, NearestCheckpointTest,
                         ::testing::Values(NearestCase{{0.0f, 0.0f, 10.0f},
                                                       "A"},  // halfway: the first listed
                                           NearestCase{{0.0f, 0.0f, 30.0f}, "B"},   // halfway again
                                           NearestCase{{0.0f, 0.0f, 10.5f}, "B"},   // behind the kayak
                                           NearestCase{{0.0f, 0.0f, 95.0f}, "C"},   // past the last one
                                           NearestCase{{0.0f, 0.0f, -30.0f}, "A"},  // before the first one
                                           NearestCase{{25.0f, 0.0f, 15.0f}, "B"}));

TEST_F(CheckpointTest, TheNodesAreHiddenMarkers) {
    Steps(1);
    const ContinueCheckpoint& first = *Manager().NearestCheckpoint(Vector3::zero);
    // Only the node is switched off; its transform still gives the place and heading for a
    // continue.
    EXPECT_FALSE(first.CheckpointNode->gameObject().activeSelf());
    EXPECT_TRUE(first.gameObject().activeSelf());
}

TEST_F(CheckpointTest, AContinuePutsTheKayakOnTheNearestNodeHeldForANewStart) {
    SpawnKayak({0.0f, 0.0f, 5.0f});
    Steps(1);
    Run().StartGame();
    // From z = 27 it is 7 m to "B" and 13 m to "C", so the drift cannot change the choice.
    RaceTo({1.0f, 0.0f, 27.0f});
    const float timer = Run().Timer();

    EXPECT_TRUE(GrantContinue());
    EXPECT_TRUE(Manager().ContinueUsed);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Prewarm);
    // A continue resumes the same run, so the time already raced is kept.
    EXPECT_EQ(Run().Timer(), timer);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    const Player& kayak = *Player::Instance();
    EXPECT_EQ(kayak.transform().position(), (Vector3{2.0f, 0.5f, 20.0f}));
    EXPECT_LT(Quaternion::Angle(kayak.transform().rotation(), Quaternion::Euler(0.0f, 15.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(kayak.RB->isKinematic());

    // Time is running again by now, so only the hold keeps the kayak in place.
    Steps(50);  // held until the start button
    EXPECT_EQ(kayak.transform().position(), (Vector3{2.0f, 0.5f, 20.0f}));
}

TEST_F(CheckpointTest, ContinuingAgainChoosesAnewAndTheCameraKeepsItsLatestOffsets) {
    SpawnKayak({0.0f, 0.0f, 5.0f});
    auto& camera = GameObject::Create("Camera").AddComponent<IngameCamera>();
    Steps(1);
    Run().StartGame();
    camera.SetLookAtOffset({0.0f, 1.0f, 0.0f});
    RaceTo({0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(GrantContinue());
    EXPECT_EQ(Player::Instance()->transform().position().z, 0.0f);

    Run().StartGame();
    // The continue left the kayak held, so the kayak has to be started as well as the run before
    // it can race on.
    Player::Instance()->OnStartGame();
    camera.SetLookAtOffset({0.0f, 3.0f, 1.0f});
    // "C" is 3 m away and "B" 17 m, so this continue carries the kayak forward.
    RaceTo({0.0f, 0.0f, 37.0f});
    Time::SetTimeScale(0.0f);
    // Read after the freeze and right before the continue, with no step between, so that a
    // difference could come only from the continue.
    const Vector3 lookAtOffset = camera.LookAtOffset();
    ASSERT_TRUE(ContinueGrant::Continue());
    EXPECT_EQ(Player::Instance()->transform().position().z, 40.0f);
    EXPECT_EQ(camera.LookAtOffset(), lookAtOffset);
}

TEST_F(CheckpointTest, WithoutACheckpointTheRunGoesOnAndTimeRunsAgain) {
    engine::LogCapture capture;
    for (ContinueCheckpoint* checkpoint : engine::Object::FindObjectsOfType<ContinueCheckpoint>()) {
        // Destroyed before the first step, while the manager itself stays, so the search for a
        // checkpoint comes up empty.
        GameObject::Destroy(checkpoint->gameObject());
    }
    SpawnKayak({0.0f, 0.0f, 5.0f});
    Steps(1);
    Run().StartGame();

    EXPECT_FALSE(GrantContinue());
    EXPECT_TRUE(capture.Contains("Couldn't continue: the level has no checkpoint", engine::LogLevel::Error));
    // A continue that fails is not counted as used, and the run stays in the state it was in.
    EXPECT_FALSE(Manager().ContinueUsed);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CheckpointTest, WithoutACheckpointManagerNothingHappensButTimeRunsAgain) {
    engine::LogCapture capture;
    // Manager() must not be called after this, as there is no instance left to dereference.
    GameObject::Destroy(Manager().gameObject());
    SpawnKayak({0.0f, 0.0f, 5.0f});
    Steps(1);
    EXPECT_FALSE(GrantContinue());
    EXPECT_TRUE(capture.Contains("Couldn't find Checkpoint Manager!", engine::LogLevel::Error));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
