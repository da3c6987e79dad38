#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/leaderboard_ui/Popup_Friends.h"
#include "game/map/MapManager.h"
#include "game/map/Map_Camera.h"
#include "game/map/Map_LevelNode.h"
#include "game/map/Map_StarGate.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/map/UI_MapHUD.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/RaceState.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "game/ui/PopupCloseButton.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_Settings.h"
#include "game/ui/UI_Generic.h"
#include "tests/support/InstalledStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace {

using engine::Vector3;

using testsupport::Rgb;

bool Water(Rgb c) {
    return c.b > 120 && c.b > c.r + 60;
}
bool Grass(Rgb c) {
    return c.g > 90 && c.g > c.r + 25 && c.g > c.b + 25;
}
bool Deck(Rgb c) {  // the cream deck of an open node, lit
    return c.r > 200 && c.g > 190 && c.b > 160 && c.r >= c.b;
}
bool Stone(Rgb c) {  // the grey of a locked node
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40 && c.r > 90 && c.r < 235;
}
bool Teal(Rgb c) {  // the dark teal of the labels
    return c.r < 90 && c.g < 120 && c.b < 130 && c.b > c.r;
}
bool Log(Rgb c) {  // the brown of the gate's logs
    return c.r > c.g + 15 && c.g > c.b && c.r > 60 && c.r < 200;
}
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.b < 110;
}

// The real game's map, opened by start-up on an installation that has
// finished level 1 with two stars: node 1 open with its stars, node 2 open,
// node 3 locked.
class MapWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::Store& store = testsupport::AttachInstalledStore(engine(), m_folder.path());
        store.SetInt(SaveKeys::LevelCompleted(1), 1);
        store.SetInt(SaveKeys::LastUnlockedLevel, 2);
        store.SetInt(SaveKeys::Highscore("Level_1"), 4000);
        content::RegisterAll(engine());
        engine().scenes().RequestLoad(content::kFirstScene);
        engine().scenes().LoadPending();
    }

    // How many pixels of a square of `half` pixels round a world point pass the test.
    template <class Test>
    int CountAround(const Vector3& world, float half, Test test) const {
        const engine::Camera& camera = *Map_Camera::Instance()->GetComponent<engine::Camera>();
        const Vector3 centre = camera.WorldToScreenPoint(world);
        const float top = static_cast<float>(m_height) - centre.y;  // the camera counts from the bottom
        return Count(centre.x - half, top - half, centre.x + half, top + half, test);
    }

    static Vector3 NodeAt(int index) {
        return MapManager::Instance()->GetLevelNodeByIndex(index)->transform().position();
    }

private:
    testsupport::TempFolder m_folder;
};

TEST_P(MapWindow, ShowsTheRiverTheNodesTheirStarsAndTheLandscape) {
    RenderFrames(30);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Map");
    KeepScreenshot("map");
    ASSERT_EQ(m_width, GetParam().width);
    ASSERT_EQ(m_height, GetParam().height);
    const float scale = static_cast<float>(m_height) / 720.0f;

    const Vector3 one = NodeAt(1);
    EXPECT_GT(CountAround(one + Vector3{0.6f, 0.4f, 0.6f}, 6 * scale, Deck), 60 * scale * scale)
        << "node 1's cream deck";
    const Map_LevelNode& first = *MapManager::Instance()->GetLevelNodeByIndex(1);
    EXPECT_GT(CountAround(first.m_star1->transform().position(), 5 * scale, Gold), 30 * scale * scale)
        << "node 1's first star";
    EXPECT_GT(CountAround(one + Vector3{0.0f, 0.0f, -6.0f}, 20 * scale, Water), 1000 * scale * scale)
        << "the river below node 1";
    EXPECT_GT(CountAround(one + Vector3{-25.0f, 0.5f, 4.0f}, 30 * scale, Grass), 2500 * scale * scale)
        << "the jungle beside the river";
    EXPECT_GT(CountAround(NodeAt(2) + Vector3{0.6f, 0.4f, 0.6f}, 4 * scale, Deck), 25 * scale * scale)
        << "node 2, open";
    EXPECT_GT(CountAround(NodeAt(3) + Vector3{0.9f, 0.45f, -0.6f}, 3 * scale, Stone), 12 * scale * scale)
        << "node 3, locked";
}

// Back from level 1 with level 2 not yet unlocked: 1.3 s later node 2 opens
// in a burst of gold as the camera glides up to it; 0.35 s into the burst.
TEST_P(MapWindow, TheUnlockOfTheNextLevelOpensItsNodeInABurstOfGold) {
    engine().store().SetInt(SaveKeys::LastUnlockedLevel, 1);
    RenderFrames(5);
    RaceState::CurrentLevel = LevelLibrary::GetLevelDataByIndex(1);
    SceneController::LoadMenu(LoadingStyle::Instant);
    RenderFrames(2);
    const Map_LevelNode& next = *MapManager::Instance()->GetLevelNodeByIndex(2);
    EXPECT_TRUE(next.m_contentLocked->activeSelf());
    // The sparks leave in random directions; sent straight up, they fly as one
    // and land where the test can look for them.
    auto& sparks = *next.m_unlockVFX->GetComponent<engine::ParticleSystem>();
    sparks.spreadAngle = 0.0f;
    RenderFrames(100);
    RaceState::CurrentLevel = nullptr;
    KeepScreenshot("map-unlock");
    const float scale = static_cast<float>(m_height) / 720.0f;
    EXPECT_TRUE(next.m_contentUnlocked->activeSelf());
    ASSERT_FALSE(sparks.particles().empty());
    EXPECT_GT(CountAround(sparks.particles().front().position, 4 * scale, Gold), 20 * scale * scale)
        << "the sparks over node 2";
    EXPECT_GT(CountAround(NodeAt(2) + Vector3{0.6f, 0.4f, 0.6f}, 4 * scale, Deck), 25 * scale * scale)
        << "node 2, open";
}

// Back from the level before each star gate without the stars it asks for
// (ten before level 6, twenty-two before level 11): the closed gate, its
// sign and the notice before it, and the node held back still in view.
TEST_P(MapWindow, AGateThatHoldsThePlayerBackSaysHowManyStarsItTakes) {
    engine::Store& store = engine().store();
    for (const int held : {6, 11}) {
        SCOPED_TRACE(held);
        const int before = held - 1;
        for (int level = 2; level <= before; ++level) {
            store.SetInt(SaveKeys::LevelCompleted(level), 1);
        }
        store.SetInt(SaveKeys::LastUnlockedLevel, before);
        store.SetInt(SaveKeys::LastOpenedLevelIndex, before);
        RaceState::CurrentLevel = LevelLibrary::GetLevelDataByIndex(before);
        SceneController::LoadMenu(LoadingStyle::Instant);
        RenderFrames(30);
        RaceState::CurrentLevel = nullptr;
        KeepScreenshot("map-gate" + std::to_string(held));
        const float scale = static_cast<float>(m_height) / 720.0f;
        const Map_StarGate& gate = *MapManager::Instance()->GetLevelNodeByIndex(held)->m_starGate;
        ASSERT_TRUE(gate.m_notification->activeSelf());
        ASSERT_TRUE(gate.m_gateSolid->activeSelf());
        const Vector3 notice = gate.m_notification->transform().position();
        EXPECT_GT(CountAround(notice + Vector3{-6.0f, 0.5f, 0.0f}, 6 * scale, Deck), 80 * scale * scale)
            << "the notice's board";
        EXPECT_GT(CountAround(notice, 12 * scale, Teal), 20 * scale * scale) << "the notice's text";
        EXPECT_GT(CountAround(gate.transform().position() + Vector3{0.0f, 1.6f, 0.0f}, 6 * scale, Log),
                  60 * scale * scale)
            << "the closed gate's logs";
        EXPECT_GT(CountAround(gate.m_textAmount->transform().position(), 6 * scale, Teal), 12 * scale * scale)
            << "the sign's number";
        // Neither the sign nor the notice stands in front of the node held back.
        EXPECT_GT(CountAround(NodeAt(held) + Vector3{0.9f, 0.45f, -0.6f}, 3 * scale, Stone),
                  12 * scale * scale)
            << "node " << held << ", locked";
    }
}

bool Orange(Rgb c) {  // the kit's primary buttons
    return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 90;
}
bool Cream(Rgb c) {  // a panel's face
    return c.r > 235 && c.g > 225 && c.b > 200;
}
bool TealButton(Rgb c) {
    return c.r < 90 && c.g > 130 && c.b > 130;
}
bool Unearned(Rgb c) {  // a star not earned, grey blue
    return c.r > 180 && c.r < 225 && c.b >= c.r && c.b > 200;
}

engine::ScreenRect ScreenRectOf(engine::GameObject& element) {
    return engine::RectTransform::Of(element).screenRect();
}

// The level popup stands centred left of the HUD's button column.
constexpr float kPanelShift = -56.0f;

// The HUD over the map, then the level popup of node 1 (its two stars of
// 40 s, the board with the player's row fourth and the play button) over it,
// its close button clear of the HUD's settings button; the boat shop's
// button hides while the popup is up.
TEST_P(MapWindow, TheHudAndTheLevelPopupWithItsStarsBoardAndPlayButton) {
    engine().store().SetInt(SaveKeys::CoinCount, 1234);
    RenderFrames(30);
    KeepScreenshot("map-hud");
    const float scale = static_cast<float>(m_height) / 720.0f;
    const float area = scale * scale;
    const auto around = [&](const engine::Vector2& at, float halfX, float halfY, auto test) {
        return Count(at - engine::Vector2{halfX, halfY} * scale, at + engine::Vector2{halfX, halfY} * scale,
                     test);
    };
    EXPECT_GT(around(Canvas({0.0f, 0.0f}, {58.0f, 56.0f}), 12, 12, Gold), 400 * area) << "the coin";
    EXPECT_GT(around(Canvas({1.0f, 0.0f}, {-100.0f, 60.0f}), 6, 16, TealButton), 300 * area) << "settings";
    const engine::Vector2 boats = Canvas({1.0f, 1.0f}, {-296.0f, -70.0f});
    EXPECT_GT(around(boats, 14, 20, Orange), 800 * area) << "the boat shop's button";

    UI_Map& ui = *UI_Map::Instance();
    ui.OpenPrewarm(*MapManager::Instance()->GetLevelNodeByIndex(1));
    RenderFrames(60);
    KeepScreenshot("map-popup");
    const engine::ScreenRect close =
        ScreenRectOf(ui.PopupMapPrewarm()->GetComponentInChildren<PopupCloseButton>(true)->gameObject());
    const engine::ScreenRect settings =
        ScreenRectOf(ui.transform().Find("UI_MapHUD")->Find("SettingsButton")->gameObject());
    const engine::ScreenRect shared = close.Intersect(settings);
    EXPECT_TRUE(shared.width == 0.0f || shared.height == 0.0f)
        << "the close button (" << close.x << ", " << close.y << ", " << close.width << " x " << close.height
        << ") overlaps the settings button (" << settings.x << ", " << settings.y << ")";
    EXPECT_GE(close.y, 0.0f);
    EXPECT_LE(close.y + close.height, static_cast<float>(m_height)) << "the close button on the screen";
    const auto fromPanel = [&](float x, float y) {
        return FromCentre(x + kPanelShift, y);
    };
    EXPECT_GT(around(fromPanel(0.0f, -280.0f), 300, 30, Grass), 12000 * area) << "the green header";
    EXPECT_GT(around(fromPanel(-400.0f, 50.0f), 60, 60, Cream), 12000 * area) << "the panel's face";
    for (const float x : {-424.0f, -288.0f}) {
        EXPECT_GT(around(fromPanel(x, -132.0f), 12, 12, Gold), 250 * area) << "an earned star at " << x;
    }
    EXPECT_GT(around(fromPanel(-152.0f, -132.0f), 12, 12, Unearned), 250 * area) << "the third, unearned";
    EXPECT_GT(around(fromPanel(-288.0f, 230.0f), 60, 12, Orange), 1500 * area) << "the play button";
    EXPECT_GT(around(fromPanel(230.0f, 100.0f), 100, 10, Gold), 2500 * area) << "the player's row, fourth";
    EXPECT_LT(around(boats, 14, 20, Orange), 50 * area) << "the boat shop's button hidden";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

// The same map on a 4:3 tablet too, for what must hold on every screen's shape.
class MapCoverWindow : public MapWindow {};

// Inside the screen, less its edge margin, in pixels.
::testing::AssertionResult OnScreen(const engine::ScreenRect& rect, float width, float height, float margin) {
    if (rect.x >= margin && rect.y >= margin && rect.x + rect.width <= width - margin &&
        rect.y + rect.height <= height - margin) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x "
                                         << rect.height << ") leaves the screen";
}

// Whatever covers the map (the level popup, the friends popup, the boat
// shop, the settings) stands whole on the screen, its close button too, and
// the HUD fades out under it: no pill peeks out beside the panel and no
// button lies under its close button. Closed, the HUD comes back.
TEST_P(MapCoverWindow, APopupOrTheShopStandsWholeOnTheScreenWithTheHudFadedUnderIt) {
    RenderFrames(10);
    UI_Map& ui = *UI_Map::Instance();
    engine::GameObject& hud = ui.transform().Find("UI_MapHUD")->gameObject();
    const engine::CanvasGroup& fade = *hud.GetComponent<UI_MapHUD>()->m_fade;
    UI_Generic& generic = *UI_Generic::Instance();
    UI_BoatShop& shop = *UI_BoatShop::Instance();
    struct Cover {
        const char* screen;
        std::function<void()> open;
        std::function<void()> close;
        std::function<engine::GameObject&()> popup;
    };
    const Cover covers[] = {
        {"cover-level", [&] { ui.OpenPrewarm(*MapManager::Instance()->GetLevelNodeByIndex(1)); },
         [&] { ui.PopupManager()->CloseTopPopup(); },
         [&]() -> engine::GameObject& {
             return ui.PopupMapPrewarm()->gameObject();
         }},
        {"cover-friends", [&] { ui.PopupManager()->OpenPopup(*ui.PopupFriends(), false); },
         [&] { ui.PopupManager()->CloseTopPopup(); },
         [&]() -> engine::GameObject& {
             return ui.PopupFriends()->gameObject();
         }},
        {"cover-shop", [&] { shop.Open(); }, [&] { shop.Close(); },
         [&]() -> engine::GameObject& {
             return shop.gameObject();
         }},
        {"cover-settings", [&] { generic.OpenSettings(); }, [&] { generic.PopupManager->CloseTopPopup(); },
         [&]() -> engine::GameObject& {
             return generic.Popup_Settings->gameObject();
         }},
    };
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.screen);
        cover.open();
        RenderFrames(20);
        KeepScreenshot(cover.screen);
        EXPECT_EQ(fade.alpha, 0.0f) << "the HUD faded out";
        engine::GameObject& panel = cover.popup().transform().Find("Content")->Find("Panel")->gameObject();
        EXPECT_TRUE(OnScreen(ScreenRectOf(panel), width, height, 0.0f)) << "the panel";
        const engine::ScreenRect close =
            ScreenRectOf(panel.GetComponentInChildren<PopupCloseButton>(true)->gameObject());
        EXPECT_TRUE(OnScreen(close, width, height, 12.0f * UnitScale())) << "the close button";
        cover.close();
        StepFrames(15);
        EXPECT_EQ(fade.alpha, 1.0f) << "the HUD back";
    }
    RenderFrames(1);
    const float area = UnitScale() * UnitScale();
    const engine::Vector2 coin = Canvas({0.0f, 0.0f}, {58.0f, 56.0f});
    EXPECT_GT(Count(coin - engine::Vector2{12, 12} * UnitScale(),
                    coin + engine::Vector2{12, 12} * UnitScale(), Gold),
              400 * area)
        << "the HUD's coin, shown again";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapCoverWindow, testsupport::ScreenSizesAndTablet(),
                         testsupport::ScreenSizeName);

}  // namespace
