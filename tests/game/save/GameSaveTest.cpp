/*
 * Checks the game's plain saved values: defaults on an empty store, booleans kept as integers, the
 * spelling of composite keys, the wallet and the counters. The tests write through the game's own
 * functions and look at the raw store, or plant raw values and read them through those functions,
 * so both the stored form and its reading are pinned down.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progress/ResourceManager.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "tests/support/GameFixture.h"

using Quill::Save;

namespace {

using GameSaveTest = testsupport::GameFixture;

TEST_F(GameSaveTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(GameSave::GetCoins(), 0);
    // Haptics and the first launch read true on an empty store, the other flags false.
    EXPECT_TRUE(GameSave::IsHapticsEnabled());
    EXPECT_TRUE(GameSave::IsFirstLaunch());
    EXPECT_FALSE(GameSave::IsPaddlingInverted());
    EXPECT_FALSE(GameSave::FriendsPreferred());
    EXPECT_FALSE(GameSave::IsTutorialFinished());
    EXPECT_EQ(GameSave::CurrentBoat(), "");
    EXPECT_EQ(GameSave::GetLastOpenedLevelIndex(), 0);
    EXPECT_EQ(GameSave::GameRoundsPlayed(), 0);
}

TEST_F(GameSaveTest, BooleansAreTrueOnlyForAStoredOne) {
    Save::SetBool("Flag", true);
    EXPECT_EQ(store().GetInt("Flag"), 1);
    EXPECT_TRUE(Save::GetBool("Flag"));

    // The default of true stands in only for a missing key; a stored value other than the integer
    // 1 reads false whatever the default.
    store().SetInt("Flag", 2);
    EXPECT_FALSE(Save::GetBool("Flag"));
    EXPECT_FALSE(Save::GetBool("Flag", true));

    store().SetString("Flag", "1");  // not an integer at all
    EXPECT_FALSE(Save::GetBool("Flag", true));

    EXPECT_TRUE(Save::GetBool("Missing", true));
    EXPECT_FALSE(Save::GetBool("Missing"));

    GameSave::SetHapticsEnabled(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt(SaveKeys::HapticsEnabled, -1), 0);
    EXPECT_FALSE(GameSave::IsHapticsEnabled());
}

TEST_F(GameSaveTest, CompositeKeysArePlainConcatenations) {
    EXPECT_EQ(SaveKeys::OwnsBoat("Rubber_Duck"), "OwnsBoatRubber_Duck");
    EXPECT_EQ(SaveKeys::LevelCompleted(12), "LevelCompleted12");
    EXPECT_EQ(SaveKeys::Highscore("Level_3"), "HighscoreLevel_3");
    // Ghost keys begin with the level's ID, the others end with theirs; with another order,
    // existing saves would no longer be found.
    EXPECT_EQ(SaveKeys::GhostBoat("Level_3"), "Level_3GhostBoat");
    EXPECT_EQ(SaveKeys::GhostPaddleRotation("Level_3"), "Level_3GhostPaddleRotation");
}

TEST_F(GameSaveTest, TheWalletIsTheStoredBalanceAndADeductionIsNeverClamped) {
    int changes = 0;
    ResourceManager::OnCoinCountChanged.Subscribe([&] { ++changes; });
    ResourceManager::AddCoins(30);
    EXPECT_TRUE(ResourceManager::CanAfford(30));
    EXPECT_FALSE(ResourceManager::CanAfford(31));
    ResourceManager::DeductCoins(50);
    EXPECT_EQ(store().GetInt(SaveKeys::CoinCount), -20);
    // Only a caller that skipped CanAfford overdraws; the wallet then reads
    // as empty, as a damaged store's does.
    EXPECT_TRUE(ResourceManager::CanAfford(0));
    EXPECT_FALSE(ResourceManager::CanAfford(1));
    // Reading the wallet has replaced the stored -20 by 0.
    EXPECT_EQ(store().GetInt(SaveKeys::CoinCount), 0);
    // One for the addition and one for the deduction; the return to 0 raised no event.
    EXPECT_EQ(changes, 2);
    // The handler refers to a local counter, so it has to go before the test returns.
    ResourceManager::OnCoinCountChanged.Clear();
}

TEST_F(GameSaveTest, FirstLaunchIsMarkedOnce) {
    engine::LogCapture log;
    GameSave::FirstLaunch();
    GameSave::FirstLaunch();
    EXPECT_FALSE(GameSave::IsFirstLaunch());
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains("First launch initialized.", engine::LogLevel::Info));
}

TEST_F(GameSaveTest, GameRoundsCountUp) {
    GameSave::AddGameRound();
    GameSave::AddGameRound();
    EXPECT_EQ(store().GetInt(SaveKeys::GameRoundsPlayed), 2);
}

}  // namespace
