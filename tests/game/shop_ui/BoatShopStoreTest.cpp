/*
 * Checks how the shop, the map and a level's coin counter behave when the save database holds an
 * extreme balance or an unknown boat name. StoreRawCoins plants a balance behind the store's back,
 * the game code reads it back mended, and Warnings counts what the log capture recorded on the
 * way. Where a test looks at the map, the value has to be stored before the map arrives. Clearing
 * the log after the set-up makes the counts belong to the step under test.
 */
#include <gtest/gtest.h>
#include <limits>

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <string>

#include "base/sqlite/Statement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ingame_ui/UI_Ingame_CoinCounter.h"
#include "game/map/UI_MapHUD.h"
#include "game/progress/ResourceManager.h"
#include "game/save/GameSave.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop_ui/BoatList.h"
#include "game/shop_ui/Button_OpenBoatShop.h"
#include "game/shop_ui/UI_BoatItem.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "tests/game/map/MapFixture.h"

namespace {

using testsupport::MapFixture;

// The map and its shop on a store that another program, or a damaged
// disk, left with values the game never writes.
class BoatShopStoreTest : public MapFixture {
protected:
    BoatShopStoreTest() {
        GameSave::SaveOwnedBoat("Kayak_Yellow");
        GameSave::SetLaunchedGameBefore();
    }

    // Writes the coin balance past the store, as any integer SQLite holds.
    void StoreRawCoins(long long coins) {
        // The UPDATE below changes only a row that exists, so SetInt creates it first. On an empty
        // store it would match nothing and the test would run on the default balance.
        store().SetInt(SaveKeys::CoinCount, 0);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / "settings.db").c_str(), &raw), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
        // The statement is declared after the connection and so is destroyed before it;
        // sqlite3_close refuses a connection that still has unfinalized statements.
        base::Statement update(db.get(), "UPDATE entries SET value = ?1 WHERE key = ?2");
        update.Bind(1, static_cast<int64_t>(coins)).Bind(2, SaveKeys::CoinCount).Run();
    }

    int Warnings(const std::string& part) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.level == engine::LogLevel::Warning && entry.text.find(part) != std::string::npos;
        }
        return count;
    }
    engine::LogCapture log;
    static const engine::Text& HudCoins() {
        return *engine::Object::FindObjectOfType<UI_MapHUD>()->m_textCoins;
    }
};

TEST_F(BoatShopStoreTest, ANegativeBalanceReadsAsZeroOnceWarnedAndTheShopStillWorks) {
    struct Case {
        const char* what;
        long long stored;
    };
    // -4294967296 is -2^32, whose low 32 bits are all zero: cut down to an int it would pass for
    // an honest 0, and the warning is what shows that the full 64-bit value was looked at.
    for (const Case& c : {Case{"negative", -50}, Case{"the least int", -2147483648LL},
                          Case{"below the int range", -4294967296LL}}) {
        SCOPED_TRACE(c.what);
        StoreRawCoins(c.stored);
        log.Clear();
        EXPECT_EQ(ResourceManager::Coins(), 0);
        // The second read must return 0 without adding a warning, so the count below covers both
        // reads.
        EXPECT_EQ(ResourceManager::Coins(), 0);
        EXPECT_EQ(Warnings("coin balance"), 1);
        EXPECT_TRUE(ResourceManager::CanAfford(0));
        EXPECT_FALSE(ResourceManager::CanAfford(1));
        ResourceManager::AddCoins(ResourceManager::CoinsForAd);
        // The reward lands on the mended 0 and not on the stored number: from -50 the wallet ends
        // at CoinsForAd, not at CoinsForAd - 50.
        EXPECT_EQ(GameSave::GetCoins(), ResourceManager::CoinsForAd);
    }
}

TEST_F(BoatShopStoreTest, ABalancePastTheIntRangeKeepsAFullWalletOnceWarned) {
    // 2^32 also has zero low bits, so plain narrowing would empty the wallet instead of filling
    // it.
    StoreRawCoins(4294967296LL);
    log.Clear();
    EXPECT_EQ(ResourceManager::Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(ResourceManager::Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(Warnings("coin balance"), 1);
    EXPECT_EQ(GameSave::GetCoins(), std::numeric_limits<int>::max());
}

TEST_F(BoatShopStoreTest, AFullWalletStaysFullRatherThanWrapAround) {
    // This is 7 below the largest int, so a reward above 7 has to stop at 2147483647; a plain int
    // addition would overflow.
    store().SetInt(SaveKeys::CoinCount, 2147483640);
    ResourceManager::AddCoins(ResourceManager::CoinsForAd);
    EXPECT_EQ(GameSave::GetCoins(), 2147483647);
}

// A coin picked up in a level counts on from the mended balance, in the
// wallet and on the level's counter: a damaged store neither empties a full
// wallet nor shows a negative count.
TEST_F(BoatShopStoreTest, ACoinPickedUpOnADamagedBalanceCountsOnFromTheMendedOne) {
    struct Case {
        const char* what;
        long long stored;
        int after;
    };
    constexpr int kFull = std::numeric_limits<int>::max();
    ArriveOnMap();
    engine::GameObject& hud = engine::GameObject::Create("CoinCounterGroup");
    auto& counter = hud.AddComponent<UI_Ingame_CoinCounter>();
    counter.m_textCoins = &engine::GameObject::Create("Amount", hud.transform()).AddComponent<engine::Text>();
    // The first case goes from the mended 0 to 1. In the second the wallet is full already and the
    // added coin is lost, yet the counter still steps from 2147483646 to 2147483647, so its old
    // figure is one below the new balance.
    for (const Case& c : {Case{"negative", -50, 1}, Case{"past the int range", 4294967296LL, kFull}}) {
        SCOPED_TRACE(c.what);
        StoreRawCoins(c.stored);
        log.Clear();
        ResourceManager::AddCoins(1);
        Frames(1);
        EXPECT_EQ(counter.m_textCoins->text(), std::to_string(c.after - 1)) << "the old balance";
        Seconds(UI_Ingame_CoinCounter::kOldBalanceSeconds + 0.1f);
        EXPECT_EQ(counter.m_textCoins->text(), std::to_string(c.after)) << "the new balance";
        EXPECT_EQ(GameSave::GetCoins(), c.after);
        EXPECT_EQ(Warnings("coin balance"), 1);
        Seconds(UI_Ingame_CoinCounter::kNewBalanceSeconds);
    }
}

TEST_F(BoatShopStoreTest, TheMapShowsZeroCoinsForANegativeBalance) {
    StoreRawCoins(-7);
    ArriveOnMap();
    EXPECT_EQ(HudCoins().text(), "0");
    EXPECT_EQ(GameSave::GetCoins(), 0);
}

// The starter boat takes the place of a Name this catalogue lacks, on the
// map's button, in the shop (selected, as the boat in use) and in the store.
TEST_F(BoatShopStoreTest, AnUnknownCurrentBoatBecomesTheStarterOnceWarned) {
    GameSave::SetCurrentBoat("Kayak_Rocket");
    log.Clear();
    ArriveOnMap();
    UI_BoatShop& shop = *UI_BoatShop::Instance();
    shop.Open();
    Seconds(1.0f);
    CustomBoat& starter = *BoatLibrary::GetBoatWithIndex(0);
    EXPECT_EQ(shop.m_openButton->ShownModel()->GetComponent<CustomBoat>()->Name(), starter.Name());
    EXPECT_EQ(shop.SelectedBoat(), &starter);
    EXPECT_EQ(shop.List()->Selected()->Index, 0);
    EXPECT_TRUE(shop.m_current->activeInHierarchy());
    EXPECT_EQ(GameSave::CurrentBoat(), starter.Name());
    // One warning in all, though the name matters to the map's button, the shop and the store.
    EXPECT_EQ(Warnings("Kayak_Rocket"), 1);
}

}  // namespace
