/*
 * Checks the boats and wearables that BuildCatalogue puts into the libraries, and how they are
 * looked up, stored as the current choice and picked for an offer. The tests work on the
 * libraries' Instance() objects, which the fixture fills first, and on a store where ownership and
 * the current boat are recorded.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/save/SaveKeys.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

class Catalogue : public testsupport::LaunchedGameFixture {
protected:
    // Builds the catalogue without launching the game, since these tests need no scene. It must
    // come first, as boats() dereferences the library's instance unchecked.
    void SetUp() override { content::BuildCatalogue(engine.prefabs()); }

    BoatLibrary& boats() { return *BoatLibrary::Instance(); }
};

TEST_F(Catalogue, HoldsThirteenDistinctBoatsWithTheStarterFirst) {
    ASSERT_EQ(boats().Boats.size(), 13u);
    // Sets drop duplicates, so each holds 13 entries at the end only if no two boats share a name,
    // price or acceleration.
    std::set<std::string> names;
    std::set<int> prices;
    std::set<float> accelerations;
    for (const auto& boat : boats().Boats) {
        ASSERT_TRUE(boat);
        names.insert(boat->Name());
        prices.insert(boat->UnlockPrice);
        accelerations.insert(boat->PaddlingAcc);
        EXPECT_TRUE(boat->FrontMassPoint && boat->BackMassPoint && boat->LeftMassPoint &&
                    boat->RightMassPoint);
        EXPECT_FALSE(boat->gameObject().activeInHierarchy());  // specimens are never live
    }
    EXPECT_EQ(names.size(), 13u);
    EXPECT_EQ(prices.size(), 13u);
    EXPECT_EQ(accelerations.size(), 13u);
    EXPECT_EQ(boats().Boats[0]->Name(), "Kayak_Yellow");
    EXPECT_EQ(boats().Boats[12]->Name(), "Banana");
}

TEST_F(Catalogue, LookupsByNameAreExactAndEmptyMeansTheDefault) {
    engine::LogCapture log;
    EXPECT_EQ(boats().GetBoatWithString(""), boats().Boats[0].Get());
    EXPECT_EQ(boats().GetBoatWithString("Banana")->Name(), "Banana");
    // Case matters: a different first letter gives null and a log line at Info level, not an
    // error.
    EXPECT_EQ(boats().GetBoatWithString("banana"), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find Boat with string 'banana'", engine::LogLevel::Info));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    CustomizationLibrary& wearables = *CustomizationLibrary::Instance();
    EXPECT_EQ(wearables.GetHelmetWithString("")->Name(), "DefaultRed");
    EXPECT_EQ(wearables.GetHelmetWithString("Golden")->Name(), "Golden");
    EXPECT_EQ(wearables.GetPaddleWithString("golden"), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find Paddle with string 'golden'"));
    EXPECT_EQ(wearables.GetPaddleWithString("DefaultWooden")->DisplayName, "Wooden Paddle");
}

TEST_F(Catalogue, TheCurrentBoatComesFromTheStore) {
    EXPECT_EQ(boats().GetCurrentBoat(), boats().Boats[0].Get());  // nothing stored yet
    // The choice is stored as the boat's name, and reading it back goes through the library, so
    // renaming a boat would cut its tie to existing saves.
    GameSave::SetCurrentBoat(*boats().Boats[8]);
    EXPECT_EQ(store().GetString(SaveKeys::CurrentBoat), "Rubber_Duck");
    EXPECT_EQ(boats().GetCurrentBoat()->Name(), "Rubber_Duck");
    EXPECT_TRUE(boats().Boats[8]->IsCurrent());
    EXPECT_FALSE(boats().Boats[0]->IsCurrent());
    // Thirteen boats have the indices 0 to 12, so 13 is the first one past the end and gives null.
    EXPECT_EQ(BoatLibrary::GetBoatWithIndex(13), nullptr);
}

TEST_F(Catalogue, AnUnownedBoatIsPickedAmongTheUnownedOnly) {
    for (size_t i = 0; i < boats().Boats.size(); ++i) {
        // Leaves two boats unowned, which are the only names the draws below may bring up.
        if (i != 3 && i != 9) {
            GameSave::SaveOwnedBoat(*boats().Boats[i]);
        }
    }
    std::set<std::string> offered;
    // A fixed seed makes the draws the same in every run. A hundred of them leave both boats ample
    // chance to appear, and an owned one would show up as an extra name.
    engine::Random::InitState(7);
    for (int i = 0; i < 100; ++i) {
        offered.insert(BoatLibrary::GetUnownedBoat()->Name());
    }
    EXPECT_EQ(offered, (std::set<std::string>{"LifeSaver", "Unicorn"}));

    GameSave::SaveOwnedBoat(*boats().Boats[3]);
    GameSave::SaveOwnedBoat(*boats().Boats[9]);
    // With everything owned there is nothing left to offer, so callers must be ready for null.
    EXPECT_EQ(BoatLibrary::GetUnownedBoat(), nullptr);
}

}  // namespace
