/*
 * Loads the shipped level files and plays them through in the engine, without a window on the
 * game's own executable. The level set is loaded once and shared; each race builds its level from
 * it, gives the player an Autopilot with the river's line, starts the game and steps until the
 * level ends. One group of tests compares the built scene with its description and checks the
 * finish, the other taps hidden prizes on the way and checks that they are collected and owned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelSet.h"
#include "content/models/PropModels.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/devtools/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/level_objects/Animal.h"
#include "game/level_objects/Collectibles.h"
#include "game/level_objects/GrabbingObject.h"
#include "game/level_objects/IngameCollectible.h"
#include "game/level_objects/InputCollectible.h"
#include "game/level_objects/WorldRaycaster.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using content::LevelSet;

const LevelSet& ShippedLevels() {
    // Loaded on the first call and kept until the program ends, so pointers and references to its
    // levels stay valid across tests.
    static const LevelSet levels = LevelSet::Load(LevelSet::DefaultFolder());
    return levels;
}

TEST(ShippedLevels, TheTutorialAndFifteenLevelsLoadInOrder) {
    engine::LogCapture log;
    const LevelSet& levels = ShippedLevels();
    EXPECT_TRUE(levels.tutorial.has_value());
    ASSERT_EQ(levels.levels.size(), 15u);
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const LevelDescription& level = levels.levels[i];
        EXPECT_EQ(level.index, static_cast<int>(i) + 1);
        EXPECT_EQ(level.leaderboardId, "Level_" + std::to_string(i + 1));
        // The limits are times that shrink from the first star to the third, so starLimit1 is the
        // loosest and the one a run must meet to earn any star.
        EXPECT_GE(level.starLimit1, level.starLimit2);
        EXPECT_GE(level.starLimit2, level.starLimit3);
    }
}

class EveryLevel : public testsupport::KayakFixture, public ::testing::WithParamInterface<int> {
protected:
    const LevelDescription& Level() const {
        const int index = GetParam();
        // Parameter 0 is the tutorial and n is levels[n - 1], so 1 gives the first level. An index
        // past the end throws from at() and fails the test.
        return index == 0 ? *ShippedLevels().tutorial
                          : ShippedLevels().levels.at(static_cast<size_t>(index - 1));
    }
};

template <class T>
size_t Placed() {
    return engine::Object::FindObjectsOfType<T>(true).size();
}

// Coins stand alone or as members of a group, and both kinds count as IngameCollectible once
// built: 3 loose coins and two groups of 5 make 13. The groups themselves are counted separately,
// as Collectibles.
size_t CoinsOf(const LevelDescription& level) {
    size_t coins = level.coins.size();
    for (const content::CoinGroup& group : level.coinGroups) {
        coins += group.members.size();
    }
    return coins;
}

// Every level builds without an error line, with everything its file places,
// and the autopilot, paddling as a player does, reaches its finish; the star
// limits leave it at least one star.
TEST_P(EveryLevel, BuildsCleanlyAndTheAutopilotFinishesIt) {
    engine::LogCapture log;
    content::LevelBuilder::Build(Level());
    Steps(2);
    EXPECT_EQ(Placed<IngameCollectible>(), CoinsOf(Level()));
    EXPECT_EQ(Placed<Collectibles>(), Level().coinGroups.size());
    EXPECT_EQ(Placed<InputCollectible>(), Level().prizes.size());
    EXPECT_EQ(Placed<GrabbingObject>(), Level().grabbers.size());
    EXPECT_EQ(Placed<Animal>(), Level().animals.size());
    ASSERT_NE(Player::Instance(), nullptr);
    ASSERT_NE(RiverCourse::Instance(), nullptr);
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
        RiverCourse::Instance()->LineToFollow();
    GameManager::Instance()->StartGame();
    // The limit of 7500 steps ends the loop if the autopilot gets stuck; the state check below
    // then fails instead of the test hanging.
    for (int step = 0;
         step < 150 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd; ++step) {
        Steps(1);
    }
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::LevelEnd);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The tutorial, parameter 0, is not held to a star limit.
    if (GetParam() > 0) {
        EXPECT_LE(GameManager::Instance()->Timer(), Level().starLimit1);
    }
}

// Range leaves out its end, so this runs 0 to 15: the tutorial and fifteen levels. A change in the
// number of levels must be made here as well.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevel, ::testing::Range(0, 16));

// The levels' hidden prizes, found the way a player finds them: by tapping
// them on the level camera's screen while racing past.
class HiddenPrizes : public testsupport::KayakFixture {
protected:
    // The pointer state belongs to the engine's static Input, not to this fixture, so it is reset
    // before another test can see it.
    void TearDown() override { engine::Input::Reset(); }

    static std::vector<const LevelDescription*> LevelsWithPrizes() {
        std::vector<const LevelDescription*> found;
        for (const LevelDescription& level : ShippedLevels().levels) {
            if (!level.prizes.empty()) {
                found.push_back(&level);
            }
        }
        return found;
    }

    // Where a point shows on the camera's screen, well inside its edges.
    static std::optional<engine::Vector2> OnScreen(const engine::Camera& camera,
                                                   const engine::Vector3& point) {
        // Projects by hand: in camera space, x and y divided by depth are compared with the half
        // extents of the view at depth 1. With a 60 degree field of view on 1280x720, a point at
        // (0, 1, 10) has halfHeight about 0.577 and y about 0.173, which lands near pixel (640,
        // 422), counted from the bottom.
        const engine::Vector3 local = camera.transform().InverseTransformPoint(point);
        // Points behind the camera or nearly at it are dropped first, which also keeps the
        // divisions below away from zero.
        if (local.z < 1.0f) {
            return std::nullopt;
        }
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        const float halfHeight = std::tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
        const float x = local.x / local.z / (halfHeight * width / height);
        const float y = local.y / local.z / halfHeight;
        // Both run from -1 to 1 across the screen, so 0.9 leaves a margin of 5 percent at each
        // edge, 64 pixels of a width of 1280.
        if (std::abs(x) > 0.9f || std::abs(y) > 0.9f) {
            return std::nullopt;
        }
        return engine::Vector2{(x + 1.0f) * 0.5f * width, (y + 1.0f) * 0.5f * height};
    }

    // Press and release each get a step of their own, so the game runs once with the pointer down
    // and once with it up. A tap therefore moves the race on by two steps.
    void Tap(const engine::Vector2& at) {
        engine::Input::SetPointer(true, at);
        Steps(1);
        engine::Input::SetPointer(false, at);
        Steps(1);
    }

    // Taps the first prize on the screen, if one is.
    void TapAPrizeInView() {
        const engine::Camera* camera =
            engine::Object::FindObjectOfType<WorldRaycaster>()->GetComponent<engine::Camera>();
        for (const InputCollectible* prize : engine::Object::FindObjectsOfType<InputCollectible>()) {
            // Aims at the item, which sits kPrizeItemHeight above the prize's own position.
            const auto at = OnScreen(*camera, prize->transform().position() +
                                                  engine::Vector3{0.0f, content::kPrizeItemHeight, 0.0f});
            if (!prize->Collected && at) {
                Tap(*at);
                // One tap a call is enough: the race loop calls again after its next step, so a
                // prize still uncollected and in view gets another try.
                return;
            }
        }
    }

    void RaceAndTapPrizes(const LevelDescription& level) {
        const std::string scene = "Level" + std::to_string(level.index);
        // The builder holds the level by reference, so the level must outlive the registration;
        // those passed here live in the shared level set.
        engine.scenes().Register(scene, [&level] { content::LevelBuilder::Build(level); });
        engine::SceneManager::LoadScene(scene);
        Steps(2);
        Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
            RiverCourse::Instance()->LineToFollow();
        GameManager::Instance()->StartGame();
        // The limit counts rounds, not steps: a round with a tap takes three steps, one without
        // takes one.
        for (int step = 0;
             step < 150 * 50 && GameManager::Instance()->CurrentState() != GameManager::State::LevelEnd;
             ++step) {
            TapAPrizeInView();
            Steps(1);
        }
    }
};

TEST_F(HiddenPrizes, EachItemToFindIsHiddenInOneLevel) {
    std::vector<std::string> helmets;
    std::vector<std::string> paddles;
    for (const LevelDescription* level : LevelsWithPrizes()) {
        for (const content::HiddenPrize& prize : level->prizes) {
            helmets.push_back(prize.helmet);
            paddles.push_back(prize.paddle);
        }
    }
    const CustomizationLibrary& catalogue = *CustomizationLibrary::Instance();
    // Only items from kFoundItem on are meant to be found in levels. A count of exactly 1 catches
    // both an item no level hides and one hidden twice.
    for (size_t i = CustomizationLibrary::kFoundItem; i < catalogue.Helmets.size(); ++i) {
        EXPECT_EQ(std::count(helmets.begin(), helmets.end(), catalogue.Helmets[i]->Name()), 1);
    }
    for (size_t i = CustomizationLibrary::kFoundItem; i < catalogue.Paddles.size(); ++i) {
        EXPECT_EQ(std::count(paddles.begin(), paddles.end(), catalogue.Paddles[i]->Name()), 1);
    }
}

TEST_F(HiddenPrizes, EveryPrizeComesOnScreenDuringTheRaceAndATapThereCollectsIt) {
    // With no prizes at all the loops below would check nothing and pass.
    ASSERT_FALSE(LevelsWithPrizes().empty());
    for (const LevelDescription* level : LevelsWithPrizes()) {
        RaceAndTapPrizes(*level);
        for (const InputCollectible* prize : engine::Object::FindObjectsOfType<InputCollectible>(true)) {
            EXPECT_TRUE(prize->Collected)
                << "level " << level->index << " at z " << prize->transform().position().z;
            // A prize may lack a helmet or a paddle, so each is checked for ownership only where
            // it is set.
            if (prize->m_prizeHelmet) {
                EXPECT_TRUE(GameSave::OwnsHelmet(*prize->m_prizeHelmet)) << "level " << level->index;
            }
            if (prize->m_prizePaddle) {
                EXPECT_TRUE(GameSave::OwnsPaddle(*prize->m_prizePaddle)) << "level " << level->index;
            }
        }
    }
}

}  // namespace
