/*
 * Runs the ad button from the tap to the coins and the popup, against a local advertising service
 * that can play, fail or have nothing ready. SetUp builds the generic layer with its popups, an
 * AdManager and the button; UseService then installs a service and initialises the manager for a
 * case. The popups and the store live on across the cases of one test, so the loop clears the
 * store before a case and dismisses a popup after it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/ui/GenericLayer.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/GameSave.h"
#include "game/save/ToggleButton.h"
#include "game/shop/AdManager.h"
#include "game/shop_ui/ButtonAdCurrency.h"
#include "game/ui/Popup_AdCompleted.h"
#include "game/ui/Popup_AdFailed.h"
#include "game/ui/UI_Generic.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptTap.h"

namespace {

using engine::GameObject;
using engine::LocalAdvertising;

// The shop's ad button on a screen of its own under the generic layer,
// against the real local advertising service, on a fresh store.
class ButtonAdCurrencyTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        content::RegisterUiPrefabs(engine.prefabs());
        GameObject::Create("AdManager").AddComponent<AdManager>();
        GameObject::Instantiate(*engine.prefabs().Find(content::kGenericLayerPrefab));
        GameObject& shop = content::uikit::Canvas(GameObject::Create("Shop"), 10);
        engine::Button& button = content::uikit::SecondaryButton(shop, "AdButton", "+0", nullptr);
        button.gameObject().SetActive(false);  // as scenes build it: fields first
        // Switched on by hand, so that finding it off later proves the toggle did it.
        GameObject& greyed = GameObject::Create("Greyed", button.transform());
        greyed.SetActive(true);
        auto& toggle = button.gameObject().AddComponent<ToggleButton>();
        toggle.m_contentDisabled = &greyed;
        offer = &button.gameObject().AddComponent<ButtonAdCurrency>();
        offer->m_textPrice = button.GetComponentInChildren<engine::Text>(true);
        offer->m_toggle = &toggle;
        // Activated once the fields are set, because the button writes its offer through
        // m_textPrice: the label built as "+0" reads "+20" in the first test.
        button.gameObject().SetActive(true);
        Frames(2);
    }
    void TearDown() override {
        // The engine lets go of the service before `ads` is destroyed; the time scale and the
        // input state are static and would carry over into the next test.
        engine::Advertising::Use(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }

    void UseService(LocalAdvertising::Mode mode) {
        ads.emplace(mode);
        engine::Advertising::Use(&*ads);
        AdManager::Initialize();
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient of 119.99 gives 120
    // frames and not 119.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    static UI_Generic& Layer() { return *UI_Generic::Instance(); }

    std::optional<LocalAdvertising> ads;
    ButtonAdCurrency* offer = nullptr;
};

TEST_F(ButtonAdCurrencyTest, ItOffersTheCoinsOfAnAdAndIsAvailableWhenShown) {
    EXPECT_EQ(offer->m_textPrice->text(), "+20");
    EXPECT_TRUE(offer->IsAvailable);
    EXPECT_TRUE(offer->m_toggle->IsOn());
    EXPECT_FALSE(offer->m_toggle->m_contentDisabled->activeSelf());
}

TEST_F(ButtonAdCurrencyTest, EachWayTheAdEndsPaysAndTellsThePlayerOrStaysQuiet) {
    struct Case {
        const char* what;
        LocalAdvertising::Mode mode;
        bool closedEarly;
        int coins;
        bool completedShown;
        bool failedShown;
    };
    const Case cases[] = {
        {"watched to the end", LocalAdvertising::Mode::Plays, false, 20, true, false},
        {"closed early", LocalAdvertising::Mode::Plays, true, 0, false, false},
        {"failing", LocalAdvertising::Mode::Fails, false, 0, false, true},
        {"none ready", LocalAdvertising::Mode::NotReady, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the 20 coins of the first case would still be there when the later cases
        // expect 0.
        store().DeleteAll();
        UseService(c.mode);
        ASSERT_TRUE(testsupport::ScriptTap(engine, "Shop/AdButton"));
        EXPECT_EQ(engine::Object::FindObjectOfType<engine::LocalAdScreen>() != nullptr,
                  c.mode == LocalAdvertising::Mode::Plays);
        // Two seconds in, the ad is still running, so the early close has something to tap; the
        // 3.5 seconds after it bring the total to 5.5, enough for an unclosed ad to end.
        Seconds(2.0f);
        if (c.closedEarly) {
            ASSERT_TRUE(testsupport::ScriptTap(engine, "Advertisement/AdClose"));
        }
        Seconds(3.5f);
        EXPECT_EQ(engine::Object::FindObjectOfType<engine::LocalAdScreen>(), nullptr);
        EXPECT_EQ(GameSave::GetCoins(), c.coins);
        EXPECT_EQ(Layer().Popup_AdCompleted->IsShown(), c.completedShown);
        EXPECT_EQ(Layer().Popup_AdFailed->IsShown(), c.failedShown);
        if (c.completedShown) {
            EXPECT_EQ(Layer().Popup_AdCompleted->m_coinAmount->text(), "20");
        }
        if (c.completedShown || c.failedShown) {
            // The next case expects both popups hidden unless it shows one itself, so this one is
            // closed and given half a second to go.
            ASSERT_TRUE(testsupport::ScriptTap(engine, "UI_Generic/OkButton"));
            Seconds(0.5f);
        }
        EXPECT_FALSE(Layer().Popup_AdCompleted->IsShown());
        EXPECT_FALSE(Layer().Popup_AdFailed->IsShown());
    }
}

}  // namespace
