/*
 * Plays ghosts in a full test level and checks where they are, what they wear, how they fade and
 * which recording is chosen. A recording is put into Replay::Ghost or the save first, then the
 * level is loaded, and the level's initializer builds the ghost while the scene wakes. Until
 * StartGame the ghost waits at the kayak's start; from then on it follows the race clock, and
 * after its last sample it glides to a marker behind the finish. The Replay values and the current
 * level are static, so the fixture resets them before each test.
 */
#include "game/ghosts/GhostPlayback.h"

#include <gtest/gtest.h>

#include <string>

#include "content/levels/TestRiver.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostEndTransform.h"
#include "game/ghosts/GhostFX.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPaddle.h"
#include "game/kayak/River.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "game/progress/LevelData.h"
#include "game/shop/CharacterCustomization.h"
#include "game/shop/CustomBoat.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr const char* kLevelScene = "Level1";

// Only z, yaw and paddle roll differ between samples, so each interpolated quantity can be checked
// with a single number.
GhostData::Frame Sample(float time, float z, float yaw, float paddleRoll) {
    GhostData::Frame frame;
    frame.Time = time;
    frame.Position = {1.0f, 0.1f, z};
    frame.BoatRotation = Quaternion::Euler(0.0f, yaw, 0.0f);
    frame.PaddleRotation = Quaternion::Euler(0.0f, 0.0f, paddleRoll);
    return frame;
}

// Three samples, a tenth of a second and more apart, as the recorder takes
// them with 0.02 s physics steps.
GhostData ShortRun(const std::string& boat = "Canoe") {
    // Successive samples are 0.12 s, 2 units of z, 20 degrees of yaw and 30 degrees of roll apart,
    // which makes the values half-way easy to work out.
    GhostData ghost;
    ghost.LevelID = "Level_1";
    ghost.Boat = boat;
    ghost.Helmet = "Golden";
    ghost.Paddle = "Golden";
    ghost.Frames = {Sample(0.12f, 10.0f, 0.0f, 0.0f), Sample(0.24f, 12.0f, 20.0f, 30.0f),
                    Sample(0.36f, 14.0f, 40.0f, 60.0f)};
    return ghost;
}

class GhostPlaybackTest : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        Replay::Ghost.reset();
        Replay::Nick.clear();
        GameManager::CurrentLevel = nullptr;
        engine.scenes().Register(kLevelScene, content::TestRiver::Build);
    }
    void TearDown() override {
        Replay::Ghost.reset();
        Replay::Nick.clear();
    }

    // As a visit from the map or a retry loads it; its first frame has run.
    void VisitLevel() {
        // RequestLoad only notes the scene; LoadPending carries out the change at once, so the new
        // objects exist before the step below.
        engine.scenes().RequestLoad(kLevelScene);
        engine.scenes().LoadPending();
        Steps(1);
    }

    // The level as the map chooses it; it outlives the scenes.
    static void ChooseLevel() {
        GameObject& holder = GameObject::Create("Level 1");
        engine::Object::DontDestroyOnLoad(holder);
        auto& level = holder.AddComponent<LevelData>();
        level.Index = 1;
        level.LeaderboardID = "Level_1";
        GameManager::SetLevel(level);
    }

    // Gives the first ghost, or null when the scene has no initializer or the initializer made no
    // ghost. The pointer belongs to the loaded scene, so it has to be fetched again after each
    // visit.
    static GhostPlayback* Ghost() {
        const GhostInitializer* initializer = GhostInitializer::Instance();
        if (initializer == nullptr || initializer->Ghosts().empty()) {
            return nullptr;
        }
        return initializer->Ghosts().front().Get();
    }

    struct Outfit {
        std::string boat;
        std::string helmet;
        std::string paddle;
        std::string label;
    };
    // Reads the built objects and not the GhostData, so the tests see what the player would see.
    static Outfit WornBy(const GhostPlayback& ghost) {
        const auto* paddler = ghost.GetComponentInChildren<CharacterCustomization>();
        const auto worn = [](const engine::Ref<engine::Transform>& node) {
            // Exactly one item must hang on the node; an empty node and one with an item left over
            // both read as "none" and fail the comparison.
            return node->childCount() == 1 ? node->GetChild(0).gameObject().name() : "none";
        };
        return {ghost.GetComponentInChildren<CustomBoat>()->Name(), worn(paddler->m_helmetNode),
                worn(paddler->m_paddleNode), ghost.GetComponent<GhostFX>()->m_textName->text};
    }

    static float Race() { return GameManager::Instance()->Timer(); }
};

TEST_F(GhostPlaybackTest, FollowsTheRaceClockBetweenTheTwoSamplesAroundIt) {
    // Set before the visit, because the initializer looks at it while the scene loads.
    Replay::Ghost = ShortRun();
    VisitLevel();
    GhostPlayback* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    const engine::Transform& paddle = ghost->GetComponentInChildren<GhostPaddle>()->transform();
    EXPECT_LT(Vector3::Distance(ghost->transform().position(), Player::Instance()->transform().position()),
              1e-4f)
        << "before the start it stands at the kayak's start";

    GameManager::Instance()->StartGame();
    // At 0.05 s the clock is still short of the first sample at 0.12 s, so the ghost is held there
    // and not extrapolated backwards.
    Frames(5, 0.01f);
    ASSERT_NEAR(Race(), 0.05f, 1e-5f);
    EXPECT_NEAR(ghost->transform().position().z, 10.0f, 1e-4f) << "before the first sample, at the first";

    // Thirteen more frames bring the clock to 0.18 s, and (0.18 - 0.12) / (0.24 - 0.12) = 0.5.
    // Half-way between the samples z is 11, the yaw 10 and the roll 15.
    Frames(13, 0.01f);
    ASSERT_NEAR(Race(), 0.18f, 1e-5f);
    EXPECT_NEAR(ghost->transform().position().z, 11.0f, 1e-3f) << "half-way between 0.12 and 0.24";
    EXPECT_NEAR(Quaternion::Angle(ghost->transform().rotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f)), 0.0f,
                0.05f);
    // The paddle is expected at its own recorded roll, without the 10 degrees of the boat's yaw
    // added on top.
    EXPECT_NEAR(Quaternion::Angle(paddle.rotation(), Quaternion::Euler(0.0f, 0.0f, 15.0f)), 0.0f, 0.05f);
}

struct LevelOfGhostCase {
    const char* ghostLevel;
    bool races;
};

// A ghost named for another level (a stale choice) stays out of this one.
TEST_F(GhostPlaybackTest, OnlyAGhostOfTheCurrentLevelRaces) {
    for (const LevelOfGhostCase& row :
         {LevelOfGhostCase{"Level_1", true}, LevelOfGhostCase{"Level_2", false}}) {
        SCOPED_TRACE(row.ghostLevel);
        ChooseLevel();
        Replay::Ghost = ShortRun();
        // Only the level name differs between the two rows, so it alone decides whether the ghost
        // races.
        Replay::Ghost->LevelID = row.ghostLevel;
        // A new capture for each row, so that the warning of one is not found in the other.
        engine::LogCapture log;
        VisitLevel();
        EXPECT_EQ(Ghost() != nullptr, row.races);
        EXPECT_EQ(
            log.Contains("is not for this level ('Level_1'); it does not race", engine::LogLevel::Warning),
            !row.races);
    }
}

TEST_F(GhostPlaybackTest, AtItsLastSampleItCheersAndGlidesToTheParkingMarker) {
    Replay::Ghost = ShortRun();
    VisitLevel();
    GhostPlayback& ghost = *Ghost();
    const auto* paddler = ghost.GetComponentInChildren<engine::Animation>();
    const engine::Transform& marker = engine::Object::FindObjectOfType<GhostEndTransform>()->transform();

    GameManager::Instance()->StartGame();
    // The state is checked before every step, so the loop ends right after the first step that
    // takes the clock to 0.36 s or beyond, with no spare frame in which the change could come
    // late.
    while (Race() < 0.36f) {
        EXPECT_TRUE(ghost.IsPlaying());
        EXPECT_FALSE(paddler->IsPlaying("Cheer"));
        Steps(1);
    }
    EXPECT_FALSE(ghost.IsPlaying()) << "the first frame the clock reaches the last sample";
    EXPECT_TRUE(paddler->IsPlaying("Cheer"));
    const float startDistance = Vector3::Distance(ghost.transform().position(), marker.position());

    // A quarter of the parking time. A glide at constant speed would still have three quarters of
    // the way to go here, so less than half proves that it starts fast.
    Steps(static_cast<int>(GhostPlayback::kParkingSeconds / kStep / 4));
    const float quarterDistance = Vector3::Distance(ghost.transform().position(), marker.position());
    EXPECT_LT(quarterDistance, startDistance * 0.5f) << "closes fast at first";
    // A whole parking time more makes 1.25 of it in total, so this also shows that the ghost stays
    // at the marker once it has arrived.
    Steps(static_cast<int>(GhostPlayback::kParkingSeconds / kStep));
    EXPECT_LT(Vector3::Distance(ghost.transform().position(), marker.position()), 1e-3f);
    EXPECT_LT(Quaternion::Angle(ghost.transform().rotation(), marker.rotation()), 0.1f);
}

TEST_F(GhostPlaybackTest, FinishedGhostsParkOnTheWaterPastTheFinishLine) {
    VisitLevel();
    const engine::Transform& marker = engine::Object::FindObjectOfType<GhostEndTransform>()->transform();
    const engine::Transform& finish = engine::Object::FindObjectOfType<Trigger_LevelFinish>()->transform();
    const float water = River::GetWaterLevel(marker.position());
    // kNoRiverLevel is the answer where there is no river; comparing the height with it would mean
    // nothing, so the test stops first.
    ASSERT_NE(water, River::kNoRiverLevel) << "over the river bed";
    EXPECT_NEAR(marker.position().y, water, 1.0f);
    // The offset from the finish is projected on the finish's forward direction: a positive result
    // lies behind the line, and the marker must be more than one unit past it.
    EXPECT_GT(Vector3::Dot(marker.position() - finish.position(), finish.forward()), 1.0f);
    // A dot product of 0.7 is the cosine of roughly 45 degrees, the largest turn away from the
    // finish direction that is accepted.
    EXPECT_GT(Vector3::Dot(marker.forward(), finish.forward()), 0.7f) << "facing downstream";
}

struct FadeCase {
    float distance;
    float alpha;
};

TEST_F(GhostPlaybackTest, FadesAsTheKayakComesCloseUntilItAndItsLabelVanish) {
    Replay::Ghost = ShortRun();
    Replay::Nick = "Rita";
    VisitLevel();
    GhostPlayback& ghost = *Ghost();
    const GhostFX& looks = *ghost.GetComponent<GhostFX>();
    const auto renderers = ghost.GetComponentsInChildren<engine::MeshRenderer>();
    // One material for each renderer; a part missing from the list would stay opaque while the
    // others fade.
    ASSERT_EQ(looks.Materials().size(), renderers.size());
    for (const engine::MeshRenderer* renderer : renderers) {
        EXPECT_NE(renderer->material(), GhostInitializer::Instance()->m_ghostMaterial)
            << "each part fades its own copy";
        EXPECT_TRUE(renderer->material()->isTransparent());
    }

    const Vector3 kayak = Player::Instance()->transform().position();
    // Alpha is zero up to the minimum distance. One unit beyond it the alpha equals m_fadeOut, so
    // that field acts as the gain per unit, and far away the value is capped at m_maxAlpha.
    const FadeCase cases[] = {{0.0f, 0.0f},
                              {looks.m_minFadeDistance - 0.5f, 0.0f},
                              {looks.m_minFadeDistance + 1.0f, looks.m_fadeOut},
                              {40.0f, looks.m_maxAlpha}};
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.distance);
        // The race is not started in this test, so the ghost can be placed by hand; the step after
        // it lets the fade react to the new distance.
        ghost.transform().SetPosition(kayak + Vector3(c.distance, 0.0f, 0.0f));
        Steps(1);
        for (const auto& material : looks.Materials()) {
            EXPECT_NEAR(material->color.a, c.alpha, 1e-4f);
        }
        EXPECT_NEAR(looks.m_textName->color.a, c.alpha, 1e-4f);
    }
}

TEST_F(GhostPlaybackTest, AFirstVisitWithoutAStoredGhostShowsNone) {
    ChooseLevel();
    engine::LogCapture log;
    VisitLevel();
    GameManager::Instance()->StartGame();
    Steps(10);
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<GhostPlayback>(), nullptr);
    EXPECT_FALSE(Replay::Ghost.has_value());
    // Having no ghost is a normal state of a first visit, so nothing may be logged as an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The whole loop: the run of a first finish is saved and becomes the ghost
// of the retry, and of a later visit read back from the store.
TEST_F(GhostPlaybackTest, AfterAFirstFinishTheOwnGhostRacesWithoutANameInTheFirstHelmetAndPaddle) {
    ChooseLevel();
    // The player owns a further helmet before the run, yet the ghost is still expected in the
    // first one: owning an item does not put it on the ghost.
    GameSave::SaveOwnedHelmet(*CustomizationLibrary::Instance()->Helmets[CustomizationLibrary::kFoundItem]);
    VisitLevel();
    // Steers the real kayak along the middle of the river, so the run ends by reaching the finish
    // and not by a call from the test.
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
    GameManager::Instance()->StartGame();
    // The bound of 6000 steps, two minutes at 0.02 s each, keeps a stuck kayak from looping for
    // ever; the assertion after the loop then reports it.
    for (int step = 0;
         step < 120 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd; ++step) {
        Steps(1);
    }
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    ASSERT_TRUE(Replay::Ghost.has_value()) << "the level run stops the recorder at the finish";

    const Outfit expected{"Kayak_Yellow", "Helmet_DefaultRed", "Paddle_DefaultWooden", ""};
    // The first pass uses the recording the finish left in Replay::Ghost. The reset at the end of
    // that pass forces the second to read the saved ghost from the store.
    for (const char* visit : {"retry", "later visit"}) {
        SCOPED_TRACE(visit);
        VisitLevel();
        GhostPlayback* ghost = Ghost();
        ASSERT_NE(ghost, nullptr);
        const Outfit worn = WornBy(*ghost);
        EXPECT_EQ(worn.boat, expected.boat);
        EXPECT_EQ(worn.helmet, expected.helmet);
        EXPECT_EQ(worn.paddle, expected.paddle);
        EXPECT_EQ(worn.label, expected.label);
        GameManager::Instance()->StartGame();
        Steps(50);
        EXPECT_TRUE(ghost->IsPlaying()) << "the level run starts the ghost with the race";
        Replay::Ghost.reset();  // as after a restart of the game
    }
}

TEST_F(GhostPlaybackTest, ALeaderboardGhostStaysForEveryRetryInsteadOfTheOwnOne) {
    ChooseLevel();
    GhostData own = ShortRun("Log");
    // The own ghost is saved with a different boat, so the boat seen on the river tells which of
    // the two recordings was used.
    GameSave::SaveLevelGhost(own);
    Replay::Ghost = ShortRun("Canoe");
    Replay::Nick = "Rita";
    // The second visit matters most: the first must leave the chosen recording and its nickname in
    // place and not replace them with the saved ghost.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        VisitLevel();
        ASSERT_NE(Ghost(), nullptr);
        const Outfit worn = WornBy(*Ghost());
        EXPECT_EQ(worn.boat, "Canoe");
        EXPECT_EQ(worn.helmet, "Helmet_Golden");
        EXPECT_EQ(worn.paddle, "Paddle_Golden");
        EXPECT_EQ(worn.label, "Rita");
    }
}

TEST_F(GhostPlaybackTest, AGhostNamingItemsThisCatalogueLacksRacesOnTheFirstOnes) {
    // None of the three names is in the catalogue. Each item falls back to the first of its kind
    // by itself, and the ghost still races instead of being refused.
    GhostData foreign = ShortRun("Hovercraft");
    foreign.Helmet = "Tiara";
    foreign.Paddle = "Oar";
    Replay::Ghost = foreign;
    engine::LogCapture log;
    VisitLevel();
    ASSERT_NE(Ghost(), nullptr);
    const Outfit worn = WornBy(*Ghost());
    EXPECT_EQ(worn.boat, "Kayak_Yellow");
    EXPECT_EQ(worn.helmet, "Helmet_DefaultRed");
    EXPECT_EQ(worn.paddle, "Paddle_DefaultWooden");
    EXPECT_TRUE(log.Contains("Couldn't find Boat with string 'Hovercraft'", engine::LogLevel::Info));
}

TEST_F(GhostPlaybackTest, AGhostWithoutFramesIsNotCreated) {
    GhostData empty = ShortRun();
    // Level and items stay as in a usable ghost, so the empty frame list is the only reason left
    // for not creating it.
    empty.Frames.clear();
    Replay::Ghost = empty;
    engine::LogCapture log;
    VisitLevel();
    GameManager::Instance()->StartGame();
    Steps(10);
    EXPECT_EQ(engine::Object::FindObjectOfType<GhostPlayback>(), nullptr);
    EXPECT_TRUE(log.Contains("holds no recorded frames", engine::LogLevel::Warning));
}

// Even a boat model that comes with a collider of its own loses it on a ghost.
TEST_F(GhostPlaybackTest, TheGhostHasNoCollidersAtAll) {
    // The prefab is copied before its name is registered again. The new builder keeps that copy
    // and calls the old recipe through it; looking the name up inside the builder would find the
    // builder itself.
    const engine::Prefab canoe = *engine.prefabs().Find("Canoe");
    engine.prefabs().Register("Canoe", [canoe](GameObject& root) {
        canoe.Build(root);
        root.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.4f, 3.0f});
    });
    Replay::Ghost = ShortRun("Canoe");
    VisitLevel();
    GhostPlayback& ghost = *Ghost();
    // Passing true includes inactive objects, so a collider that is merely switched off with its
    // object would be found as well.
    EXPECT_TRUE(ghost.GetComponentsInChildren<engine::Collider>(true).empty());
    // Makes sure that the boat was built at all; without it the empty collider list would prove
    // nothing.
    EXPECT_NE(ghost.GetComponentInChildren<CustomBoat>(), nullptr);
}

}  // namespace
