#include <gtest/gtest.h>

#include <optional>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/store/Store.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/shop/AdManager.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop_ui/BoatList.h"
#include "game/shop_ui/UI_BoatItem.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"
#include "tests/support/InstalledStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace {

using engine::LocalAdvertising;
using testsupport::Rgb;

bool Orange(Rgb c) {  // the kit's primary buttons
    return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 90;
}
bool TealButton(Rgb c) {  // secondary buttons and the in-use marker
    return c.r < 90 && c.g > 130 && c.b > 130;
}
bool Cream(Rgb c) {  // a panel's face
    return c.r > 235 && c.g > 225 && c.b > 200;
}
bool Blue(Rgb c) {  // the shop's header band
    return c.b > 180 && c.r < 90 && c.g > 110 && c.g < 165;
}
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.b < 110;
}
bool Green(Rgb c) {  // the ad-completed popup's header band
    return c.g > 150 && c.r < 120 && c.b < 110;
}
bool Purple(Rgb c) {  // the ad-failed popup's header band
    return c.b > 170 && c.r > 110 && c.r < 170 && c.g < 120;
}
// Anything a boat model may be drawn in, but the panel's cream and the list's wells.
bool NotPanel(Rgb c) {
    return !Cream(c) && !(c.r > 225 && c.g > 210 && c.b > 180);
}

// The real map with the shop opened on a player who owns the starter boat
// (current) and the striped kayak, and has 300 coins.
class BoatShopWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::Store& store = testsupport::AttachInstalledStore(engine(), m_folder.path());
        store.SetInt(SaveKeys::CoinCount, 300);
        GameSave::SetLaunchedGameBefore();
        GameSave::SaveOwnedBoat("Kayak_Yellow");
        GameSave::SaveOwnedBoat("Kayak_Striped");
        GameSave::SetCurrentBoat("Kayak_Yellow");
        content::RegisterAll(engine());
        engine().scenes().RequestLoad(content::kFirstScene);
        engine().scenes().LoadPending();
        RenderFrames(10);
        UI_BoatShop::Instance()->Open();
        RenderFrames(40);
    }
    void TearDown() override {
        engine::Advertising::Use(nullptr);
        ScreenWindowTest::TearDown();
    }

    void Select(int index) {
        BoatList& list = *UI_BoatShop::Instance()->List();
        list.Select(*list.Items()[static_cast<size_t>(index)]);
        RenderFrames(60);
    }

    // Pixels passing `test` in a box of half-size `half` canvas units round a
    // point given in canvas units from the screen's centre.
    template <class Test>
    int Around(float x, float y, float halfX, float halfY, Test test) const {
        const float scale = static_cast<float>(m_height) / 720.0f;
        const engine::Vector2 at = FromCentre(x, y);
        const engine::Vector2 half{halfX * scale, halfY * scale};
        return Count(at - half, at + half, test);
    }
    float Area() const {
        const float scale = static_cast<float>(m_height) / 720.0f;
        return scale * scale;
    }

    std::optional<LocalAdvertising> m_ads;

private:
    testsupport::TempFolder m_folder;
};

// The panel, its header and coins, the selected boat's model in the centre
// of the list, and each state's buttons in the state area (right, below).
TEST_P(BoatShopWindow, ShowsTheCurrentOwnedAndForSaleStates) {
    KeepScreenshot("shop-current");
    EXPECT_GT(Around(0.0f, -268.0f, 300.0f, 20.0f, Blue), 15000 * Area()) << "the header band";
    EXPECT_GT(Around(-300.0f, 180.0f, 120.0f, 40.0f, Cream), 8000 * Area()) << "the panel's face";
    EXPECT_GT(Around(-495.0f, -268.0f, 20.0f, 20.0f, Gold), 400 * Area()) << "the coin of the balance";
    EXPECT_GT(Around(0.0f, -108.0f, 90.0f, 60.0f, NotPanel), 1500 * Area()) << "the selected boat's model";
    EXPECT_GT(Around(274.0f, 173.0f, 120.0f, 30.0f, TealButton), 8000 * Area()) << "the in-use marker";

    Select(1);
    KeepScreenshot("shop-owned");
    EXPECT_LT(Around(274.0f, 173.0f, 120.0f, 30.0f, TealButton), 500 * Area()) << "no marker";
    EXPECT_GT(Around(274.0f, 173.0f, 120.0f, 30.0f, Orange), 8000 * Area()) << "the equip button";

    Select(6);
    KeepScreenshot("shop-for-sale");
    EXPECT_GT(Around(134.0f, 173.0f, 90.0f, 30.0f, Orange), 5000 * Area()) << "the buy button";
    EXPECT_GT(Around(72.0f, 171.0f, 14.0f, 14.0f, Gold), 300 * Area()) << "the coin on the buy button";
    EXPECT_GT(Around(414.0f, 173.0f, 70.0f, 30.0f, TealButton), 3000 * Area()) << "the ad button";
}

// The generic layer's popups draw over the shop, and the shop's models hide
// behind them.
TEST_P(BoatShopWindow, TheAdPopupsOpenOverTheShop) {
    struct Case {
        const char* screen;
        LocalAdvertising::Mode mode;
        bool (*header)(Rgb);
    };
    for (const Case& c : {Case{"shop-ad-completed", LocalAdvertising::Mode::Plays, Green},
                          Case{"shop-ad-failed", LocalAdvertising::Mode::Fails, Purple}}) {
        SCOPED_TRACE(c.screen);
        m_ads.emplace(c.mode);
        engine::Advertising::Use(&*m_ads);
        AdManager::Initialize();
        Select(6);
        AdManager::ShowRewardedAd([] { UI_Generic::Instance()->OpenAdCompleted(); },
                                  [] { UI_Generic::Instance()->OpenAdFailed(); });
        StepFrames(32, 0.2f);  // the ad plays out
        RenderFrames(20);
        KeepScreenshot(c.screen);
        EXPECT_FALSE(UI_Generic::Instance()->PopupManager->Popups().empty());
        EXPECT_GT(Around(0.0f, -175.0f, 200.0f, 8.0f, c.header), 4000 * Area()) << "the popup's header";
        UI_Generic::Instance()->PopupManager->CloseTopPopup();
        RenderFrames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoatShopWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

}  // namespace
