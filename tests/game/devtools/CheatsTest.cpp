#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "game/devtools/Cheats.h"
#include "game/flow/GameManager.h"
#include "game/kayak/Player.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/LoadingScreen.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Time;

// The keyboard in the real game: a fresh installation in the tutorial, its
// run waiting at the start, with the start-up object's Cheats.
class CheatsTest : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override {
        Input::Reset();
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Tutorial");
        ASSERT_EQ(Run().CurrentState(), GameManager::State::Prewarm);
    }
    void TearDown() override {
        Input::Reset();
        Time::SetTimeScale(1.0f);
    }

    void Key(KeyCode key, bool held) {
        Input::SetKey(key, held);
        Frames(1);
    }
    // Left Alt held, `key` pressed and released.
    void AltPress(KeyCode key) {
        Key(KeyCode::LeftAlt, true);
        Key(key, true);
        Key(key, false);
        Key(KeyCode::LeftAlt, false);
    }

    static GameManager& Run() { return *GameManager::Instance(); }
    // Degrees the kayak's heading has turned to the right of where it pointed.
    static float Heading() {
        const engine::Vector3 forward = Player::Instance()->transform().forward();
        return std::atan2(forward.x, forward.z) * 57.29578f;
    }
};

// As a script drives the keyboard: the left arrow starts the waiting run
// through the start popup's button and strokes on the left for as long as
// it is held, turning the kayak left; then the right arrow turns it back.
TEST_F(CheatsTest, AScriptsArrowKeysStartTheRaceAndPaddleAsAHeldFinger) {
    std::string error;
    auto script =
        engine::InputScript::Parse("0.0 key Left down\n1.5 key Left up\n1.6 key Right down\n", error);
    ASSERT_TRUE(script) << error;
    const float startHeading = Heading();
    double seconds = 0.0;
    auto play = [&](double until) {
        for (; seconds < until; seconds += kFrame) {
            script->FeedUntil(seconds);
            Frames(1);
        }
    };
    play(kFrame);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
    EXPECT_TRUE(Player::Instance()->IsPaddlingLeft());
    play(1.4);
    EXPECT_TRUE(Player::Instance()->IsPaddlingLeft());  // held past the shortest stroke
    const float leftTurn = Heading() - startHeading;
    EXPECT_LT(leftTurn, -5.0f);
    play(1.55);
    EXPECT_FALSE(Player::Instance()->IsPaddlingLeft());
    play(3.0);
    EXPECT_TRUE(Player::Instance()->IsPaddlingRight());
    EXPECT_GT(Heading() - startHeading, leftTurn);
}

TEST_F(CheatsTest, AnArrowDuringTheRaceOnlyPaddles) {
    Run().StartGame();
    Run().OnLevelEnd();
    Key(KeyCode::RightArrow, true);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::LevelEnd);
    EXPECT_TRUE(Player::Instance()->IsPaddlingRight());
}

TEST_F(CheatsTest, AltAndADigitAddsCoins) {
    if (!Cheats::AltCheatsBuiltIn()) {
        GTEST_SKIP() << "this build leaves the Alt cheats out (KAYAK_CHEATS off)";
    }
    const struct {
        KeyCode key;
        int coins;
    } cases[] = {{KeyCode::Alpha1, 1}, {KeyCode::Alpha2, 10}, {KeyCode::Alpha3, 100}};
    for (const auto& c : cases) {
        const int before = GameSave::GetCoins();
        AltPress(c.key);
        EXPECT_EQ(GameSave::GetCoins(), before + c.coins);
        Key(c.key, true);  // without Alt: nothing
        Key(c.key, false);
        EXPECT_EQ(GameSave::GetCoins(), before + c.coins);
    }
}

TEST_F(CheatsTest, AltAndFFinishesTheLevelAndAltAndRRestartsIt) {
    if (!Cheats::AltCheatsBuiltIn()) {
        GTEST_SKIP() << "this build leaves the Alt cheats out (KAYAK_CHEATS off)";
    }
    Run().StartGame();
    Key(KeyCode::F, true);
    Key(KeyCode::F, false);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
    AltPress(KeyCode::F);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::LevelEnd);

    engine::Ref<GameManager> before = GameManager::Instance();
    AltPress(KeyCode::R);
    EXPECT_NE(engine::Object::FindObjectOfType<LoadingScreen>(), nullptr);  // behind the curtain
    Seconds(1.5f);
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), "Tutorial");
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Prewarm);
}

// The fast time lasts while T is held; letting go of Alt first leaves it on.
TEST_F(CheatsTest, AltAndTRunsTheGameFastWhileHeld) {
    if (!Cheats::AltCheatsBuiltIn()) {
        GTEST_SKIP() << "this build leaves the Alt cheats out (KAYAK_CHEATS off)";
    }
    Key(KeyCode::LeftAlt, true);
    Key(KeyCode::T, true);
    EXPECT_EQ(Time::timeScale(), Cheats::kFastTimeScale);
    Key(KeyCode::T, false);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Key(KeyCode::T, true);
    Key(KeyCode::LeftAlt, false);
    Key(KeyCode::T, false);
    EXPECT_EQ(Time::timeScale(), Cheats::kFastTimeScale);
}

TEST_F(CheatsTest, AltAndDWipesEverythingAndStartsAsAFirstLaunch) {
    if (!Cheats::AltCheatsBuiltIn()) {
        GTEST_SKIP() << "this build leaves the Alt cheats out (KAYAK_CHEATS off)";
    }
    store().SetInt(SaveKeys::CoinCount, 500);
    store().SetInt(SaveKeys::TutorialFinished, 1);
    Key(KeyCode::LeftAlt, true);
    Key(KeyCode::D, true);
    Key(KeyCode::D, false);
    Key(KeyCode::LeftAlt, false);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Tutorial");
    EXPECT_FALSE(store().HasKey(SaveKeys::CoinCount));
    EXPECT_EQ(store().GetInt(SaveKeys::HasLaunchedGameBefore), 1);
    // The new start-up object brought its own keyboard: one Alt+1 is one coin.
    AltPress(KeyCode::Alpha1);
    EXPECT_EQ(GameSave::GetCoins(), 1);
}

}  // namespace
