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
        store().SetInt(SaveKeys::CoinCount, 0);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / "settings.db").c_str(), &raw), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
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
    for (const Case& c : {Case{"negative", -50}, Case{"the least int", -2147483648LL},
                          Case{"below the int range", -4294967296LL}}) {
        SCOPED_TRACE(c.what);
        StoreRawCoins(c.stored);
        log.Clear();
        EXPECT_EQ(ResourceManager::Coins(), 0);
        EXPECT_EQ(ResourceManager::Coins(), 0);
        EXPECT_EQ(Warnings("coin balance"), 1);
        EXPECT_TRUE(ResourceManager::CanAfford(0));
        EXPECT_FALSE(ResourceManager::CanAfford(1));
        ResourceManager::AddCoins(ResourceManager::CoinsForAd);
        EXPECT_EQ(GameSave::GetCoins(), ResourceManager::CoinsForAd);
    }
}

TEST_F(BoatShopStoreTest, ABalancePastTheIntRangeKeepsAFullWalletOnceWarned) {
    StoreRawCoins(4294967296LL);
    log.Clear();
    EXPECT_EQ(ResourceManager::Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(ResourceManager::Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(Warnings("coin balance"), 1);
    EXPECT_EQ(GameSave::GetCoins(), std::numeric_limits<int>::max());
}

TEST_F(BoatShopStoreTest, AFullWalletStaysFullRatherThanWrapAround) {
    store().SetInt(SaveKeys::CoinCount, 2147483640);
    ResourceManager::AddCoins(ResourceManager::CoinsForAd);
    EXPECT_EQ(GameSave::GetCoins(), 2147483647);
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
    EXPECT_EQ(Warnings("Kayak_Rocket"), 1);
}

}  // namespace
