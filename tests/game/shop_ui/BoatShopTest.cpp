/*
 * Drives the boat shop inside the real map scene and checks the selection, the buttons for a
 * boat's state, buying, equipping, closing and the rewarded ad. A test first fills the store and
 * then opens the shop, because the map and the shop are built from what is stored; from there it
 * acts through Select, the shop's own calls or simulated input. The static helpers look up the
 * live shop, so they need the map to have arrived. The time allowed after a step matters, since
 * the shop and its list move over several frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/environment/ColorFadeEffect.h"
#include "game/map/UI_Map.h"
#include "game/save/GameSave.h"
#include "game/shop/AdManager.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/ShopSave.h"
#include "game/shop_ui/BoatList.h"
#include "game/shop_ui/ButtonAdCurrency.h"
#include "game/shop_ui/ButtonBuy.h"
#include "game/shop_ui/Button_OpenBoatShop.h"
#include "game/shop_ui/UI_BoatItem.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_AdCompleted.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/map/MapFixture.h"
#include "tests/support/ScriptTap.h"

namespace {

using engine::LocalAdvertising;
using testsupport::MapFixture;

// The boat shop of the real map scene, on a store set up by each test.
class BoatShopTest : public MapFixture {
protected:
    // This body runs before the member `ads` is destroyed, so the engine lets go of the service
    // while it still exists; the base fixture is then torn down with no service in use.
    ~BoatShopTest() override { engine::Advertising::Use(nullptr); }

    // The map with the shop open and its appear clip played out.
    void OpenShop() {
        ArriveOnMap();
        ASSERT_NE(UI_BoatShop::Instance(), nullptr);
        Shop().Open();
        Seconds(1.0f);
    }

    static UI_BoatShop& Shop() { return *UI_BoatShop::Instance(); }
    static BoatList& List() { return *Shop().List(); }
    static CustomBoat& Boat(int index) { return *BoatLibrary::GetBoatWithIndex(index); }
    static bool Shown(const engine::GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    static bool ShowsCurrent() { return Shown(Shop().m_current.Get()); }
    static bool ShowsEquip() { return Shown(Shop().m_buttonEquip.Get()); }
    static bool ShowsBuy() { return Shown(&Shop().m_buttonBuy->gameObject()); }
    static bool ShowsAd() { return Shown(&Shop().m_buttonAd->gameObject()); }
    static std::string HudBoat() {
        const engine::GameObject* model = Shop().m_openButton->ShownModel();
        return model != nullptr ? model->GetComponent<CustomBoat>()->Name() : "";
    }
    static int SoundsPlayed() { return AudioManager::Instance()->PlayedCount(); }

    // Before the start-up builds the catalogue, boats are stored by Name.
    static std::string NameOf(int index) {
        // Relies on the enum values following the catalogue's order: the tests store NameOf(2) and
        // expect Boat(2).
        return CustomBoat::TypeName(static_cast<CustomBoat::BoatType>(index));
    }
    // A player who launched before and kept the starter boat.
    static void StoreStarter() {
        GameSave::SaveOwnedBoat(NameOf(0));
        GameSave::SetCurrentBoat(NameOf(0));
        GameSave::SetLaunchedGameBefore();
    }

    // The shop showing boat `index`, as a tap on its entry selects it.
    void Select(int index) {
        List().Select(*List().Items()[static_cast<size_t>(index)]);
        Frames(1);
    }

    std::optional<LocalAdvertising> ads;
};

TEST_F(BoatShopTest, OpeningSelectsAndCentresTheCurrentBoatWithItsMarker) {
    StoreStarter();
    GameSave::SaveOwnedBoat(NameOf(2));
    GameSave::SetCurrentBoat(NameOf(2));
    OpenShop();
    ASSERT_EQ(List().Items().size(), 13u);
    EXPECT_EQ(Shop().SelectedBoat(), &Boat(2));
    EXPECT_EQ(List().Selected()->Index, 2);
    // Thirteen entries have twelve gaps between them, so entry 2 sits 2/12, about 0.167, of the
    // way along.
    EXPECT_FLOAT_EQ(List().TargetPosNormalized(), 2.0f / 12.0f);
    const engine::ScrollRect& scroll = *List().GetComponent<engine::ScrollRect>();
    EXPECT_NEAR(scroll.normalizedPosition().x, 2.0f / 12.0f, 0.01f) << "the list glided to it";
    EXPECT_TRUE(ShowsCurrent());
    EXPECT_FALSE(ShowsEquip());
    EXPECT_FALSE(ShowsBuy());
    EXPECT_FALSE(ShowsAd());
    EXPECT_NEAR(List().Selected()->Turntable()->localScale().x, UI_BoatItem::kSelectedScale, 0.05f);
    EXPECT_EQ(Shop().m_boatName->text(), "Kayak Long");
}

TEST_F(BoatShopTest, EachStateShowsItsOwnButtons) {
    StoreStarter();
    GameSave::SaveOwnedBoat(NameOf(3));
    OpenShop();
    struct Case {
        int index;
        bool current, equip, buyAndAd;
    };
    // Boat 3 is owned but not in use, boat 5 is not owned and boat 0 is in use, one case for each
    // of the three states.
    for (const Case& c :
         {Case{3, false, true, false}, Case{5, false, false, true}, Case{0, true, false, false}}) {
        SCOPED_TRACE(c.index);
        Select(c.index);
        EXPECT_EQ(ShowsCurrent(), c.current);
        EXPECT_EQ(ShowsEquip(), c.equip);
        EXPECT_EQ(ShowsBuy(), c.buyAndAd);
        EXPECT_EQ(ShowsAd(), c.buyAndAd);
    }
    Select(5);
    EXPECT_EQ(Shop().m_buttonBuy->m_textPrice->text(), std::to_string(Boat(5).UnlockPrice));
}

TEST_F(BoatShopTest, BuyingNeedsThePriceExactlyAndAShortfallSoundsAndFlashes) {
    StoreStarter();
    OpenShop();
    struct Case {
        const char* what;
        int boat;
        int shortBy;
    };
    // The cases use different boats: boat 4 is owned after the first purchase, so the short case
    // needs one that is still for sale.
    for (const Case& c : {Case{"exactly the price", 4, 0}, Case{"one coin short", 5, 1}}) {
        SCOPED_TRACE(c.what);
        const int price = Boat(c.boat).UnlockPrice;
        // At the exact price the balance ends at 0; one coin short it stays at price - 1, since a
        // refused purchase takes nothing.
        store().SetInt(SaveKeys::CoinCount, price - c.shortBy);
        Select(c.boat);
        // Taken after Select so that a sound made by the selection is not counted as the
        // purchase's.
        const int soundsBefore = SoundsPlayed();
        Shop().Buy();
        const bool bought = c.shortBy == 0;
        EXPECT_EQ(GameSave::GetCoins(), bought ? 0 : price - c.shortBy);
        EXPECT_EQ(GameSave::OwnsBoat(Boat(c.boat)), bought);
        EXPECT_EQ(ShowsEquip(), bought);
        EXPECT_EQ(ShowsBuy(), !bought);
        EXPECT_EQ(Shop().m_buttonBuy->m_highlightPrice->IsFading(), !bought);
        EXPECT_EQ(SoundsPlayed() - soundsBefore, bought ? 0 : 1);
        if (!bought) {
            EXPECT_EQ(AudioManager::Instance()->LastPlayedClip(), AudioManager::Instance()->SFX.Error.Clip);
        }
    }
}

TEST_F(BoatShopTest, ABoughtBoatWaitsForTheEquipBeforeTheMapButtonShowsIt) {
    StoreStarter();
    store().SetInt(SaveKeys::CoinCount, 5000);
    OpenShop();
    EXPECT_EQ(HudBoat(), "Kayak_Yellow");
    Select(7);
    Shop().Buy();
    EXPECT_TRUE(ShowsEquip());
    EXPECT_EQ(HudBoat(), "Kayak_Yellow");
    EXPECT_EQ(GameSave::CurrentBoat(), "Kayak_Yellow");
    Shop().Use();
    EXPECT_EQ(GameSave::CurrentBoat(), "Rubber_Boat");
    EXPECT_FALSE(Shop().IsOpen());
    // IsOpen is false straight after Use, but the panel itself is checked after half a second,
    // once the closing has played out.
    Seconds(0.5f);
    EXPECT_FALSE(Shown(&Shop().m_animator->gameObject())) << "the shop closed";
    EXPECT_TRUE(Shown(&Shop().m_openButton->gameObject()));
    EXPECT_EQ(HudBoat(), "Rubber_Boat");
}

TEST_F(BoatShopTest, LettingGoOnTheSameBoatKeepsItSilently) {
    StoreStarter();
    OpenShop();
    const int soundsBefore = SoundsPlayed();
    // No drag came before, so the entry nearest the centre is the one already selected and no
    // whoosh may sound.
    List().OnInputUp();
    Frames(1);
    EXPECT_EQ(Shop().SelectedBoat(), &Boat(0));
    EXPECT_EQ(SoundsPlayed(), soundsBefore);
}

// The list is held still at each end and let go there.
TEST_F(BoatShopTest, LettingGoAtEachEndAimsAtExactlyZeroOrOne) {
    StoreStarter();
    OpenShop();
    engine::ScrollRect& scroll = *List().GetComponent<engine::ScrollRect>();
    struct Case {
        float heldAt;
        int boat;
        float target;
    };
    // The far end goes first: the shop opens on boat 0, so each case has to change the selection,
    // from 0 to 12 and then back to 0.
    for (const Case& c : {Case{1.0f, 12, 1.0f}, Case{0.0f, 0, 0.0f}}) {
        SCOPED_TRACE(c.boat);
        // The pointer stays down while the list is placed and until OnInputUp has picked the boat,
        // so the list is let go from the position set here.
        engine::Input::SetPointer(true, {10.0f, 10.0f});
        scroll.SetNormalizedPosition({c.heldAt, 0.0f});
        Frames(1);
        List().OnInputUp();
        engine::Input::SetPointer(false, {10.0f, 10.0f});
        Frames(1);
        EXPECT_EQ(Shop().SelectedBoat(), &Boat(c.boat));
        EXPECT_EQ(List().TargetPosNormalized(), c.target);
    }
}

// A finger drags the list two entries to the left and lets go there.
TEST_F(BoatShopTest, DraggingTheListAndLettingGoSelectsTheBoatNearestTheCentre) {
    StoreStarter();
    OpenShop();
    const int soundsBefore = SoundsPlayed();
    const float listY = 720.0f - 252.0f;  // the list's middle, from the bottom
    Press({900.0f, listY});
    // Twenty-five moves of 20 pixels take the finger from x = 900 to 400, so the list follows in
    // small steps as it would under a real finger.
    for (float x = 880.0f; x >= 400.0f; x -= 20.0f) {
        MoveTo({x, listY});
    }
    Release({400.0f, listY});
    EXPECT_EQ(Shop().SelectedBoat(), &Boat(2));
    EXPECT_FLOAT_EQ(List().TargetPosNormalized(), 2.0f / 12.0f);
    // One sound for the whole drag: entry 1, passed on the way, must not add its own.
    EXPECT_EQ(SoundsPlayed() - soundsBefore, 1) << "the selected boat's whoosh";
    EXPECT_TRUE(ShowsBuy());
}

TEST_F(BoatShopTest, CloseDuringTheAppearClipIsIgnored) {
    StoreStarter();
    ArriveOnMap();
    Shop().Open();
    Frames(1);
    ASSERT_TRUE(Shop().m_animator->isPlaying());
    // One frame in, the appear clip is still playing, so this call must leave the shop open; the
    // same call a second later closes it.
    Shop().Close();
    EXPECT_TRUE(Shop().IsOpen());
    Seconds(1.0f);
    Shop().Close();
    EXPECT_FALSE(Shop().IsOpen());
    Seconds(0.5f);
    EXPECT_FALSE(Shown(&Shop().m_animator->gameObject()));
}

TEST_F(BoatShopTest, WhileOpenTheMapIgnoresNodeTapsAndDrags) {
    StoreStarter();
    OpenShop();
    const float before = CameraZ();
    Tap(Node(1));
    Press({640.0f, 200.0f});
    MoveTo({640.0f, 500.0f}, 10);
    Release({640.0f, 500.0f});
    Seconds(0.5f);
    EXPECT_EQ(UI_Map::Instance()->PopupManager()->Popups().size(), 0u);
    EXPECT_FLOAT_EQ(CameraZ(), before);
}

TEST_F(BoatShopTest, ACompletedAdAddsExactlyTwentyWhateverBoatIsSelected) {
    StoreStarter();
    store().SetInt(SaveKeys::CoinCount, 35);
    // The service is chosen before AdManager::Initialize and before the shop opens, so that the ad
    // button finds it in place.
    ads.emplace(LocalAdvertising::Mode::Plays);
    engine::Advertising::Use(&*ads);
    AdManager::Initialize();
    OpenShop();
    Select(9);
    ASSERT_TRUE(testsupport::ScriptTap(engine, "BoatShop/Button_Ad"));
    // Long enough for the local ad to play to its end, after which the reward is in the store: 35
    // + 20 = 55.
    Seconds(5.5f);
    EXPECT_EQ(GameSave::GetCoins(), 55);
    EXPECT_TRUE(UI_Generic::Instance()->Popup_AdCompleted->IsShown());
    EXPECT_EQ(Shop().SelectedBoat(), &Boat(9));
    EXPECT_TRUE(ShowsBuy()) << "coins alone buy nothing";
}

}  // namespace
