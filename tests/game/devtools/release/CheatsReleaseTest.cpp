/*
 * Builds a small scene with a GameManager, the race starter and Cheats, then presses each Alt
 * combination and checks that coins, time scale, run state and log show no effect. The keyboard
 * state is static, so it is reset both before and after the test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/devtools/Cheats.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/StartRaceOnFirstPress.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;

// The keyboard compiled as a release build compiles it: the arrows still
// play, every Alt combination is gone.
class CheatsRelease : public testsupport::GameFixture {
protected:
    void SetUp() override {
        Input::Reset();
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        engine::GameObject::Create("RaceStart").AddComponent<StartRaceOnFirstPress>();
        engine::GameObject::Create("Cheats").AddComponent<Cheats>();
        Frames(1);
    }
    void TearDown() override { Input::Reset(); }

    void Key(KeyCode key, bool held) {
        Input::SetKey(key, held);
        Frames(1);
    }
};

TEST_F(CheatsRelease, AltCombinationsDoNothingAndTheArrowsStillStart) {
    EXPECT_FALSE(Cheats::AltCheatsBuiltIn());
    // Five coins rather than none, so that a wipe by D would show as well as coins added by the
    // digits.
    store().SetInt(SaveKeys::CoinCount, 5);
    engine::LogCapture log;
    // The run is started first so that a finish through F would show as a change of state.
    GameManager::Instance()->StartGame();
    Key(KeyCode::LeftAlt, true);
    for (KeyCode key : {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::T, KeyCode::F, KeyCode::R,
                        KeyCode::D}) {
        // The keys are never released, so T is still down when the time scale is read and a
        // speed-up could not have ended unnoticed.
        Key(key, true);
    }
    // Leaves time for a scene load requested by R or D to happen and reach the log.
    Frames(3);
    EXPECT_EQ(GameSave::GetCoins(), 5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::Running);
    EXPECT_FALSE(log.Contains("Loaded scene"));
    EXPECT_FALSE(log.Contains("loading screen"));

    GameManager::Instance()->OnContinue();
    Key(KeyCode::LeftArrow, true);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::State::Running);
}

}  // namespace
