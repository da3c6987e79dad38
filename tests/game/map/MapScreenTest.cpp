#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/map/UI_Map.h"
#include "game/map/UI_MapHUD.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/PopupCloseButton.h"
#include "tests/game/map/MapFixture.h"

namespace {

using testsupport::MapFixture;

// The map's HUD and screen on the real map scene and store.
class MapScreen : public MapFixture {
protected:
    static const engine::Text& Coins() { return *engine::Object::FindObjectOfType<UI_MapHUD>()->m_textCoins; }
    static int ShownCoins() { return std::stoi(Coins().text()); }

    // The coins shown in each of the next `frames` frames.
    std::vector<int> CountOver(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(ShownCoins());
        }
        return shown;
    }
};

struct CountCase {
    const char* name;
    int stored;
    int change;  // added, or taken when negative
};

class CoinCount : public MapScreen, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinCount, RunsStepByStepOverHalfASecondAndEndsOnTheBalance) {
    const CountCase& c = GetParam();
    store().SetInt(SaveKeys::CoinCount, c.stored);
    ArriveOnMap();
    ASSERT_EQ(ShownCoins(), c.stored);
    if (c.change > 0) {
        ResourceManager::AddCoins(c.change);
    } else {
        ResourceManager::DeductCoins(-c.change);
    }
    EXPECT_EQ(ShownCoins(), c.stored) << "the first step, in the frame of the change, shows the old balance";
    const std::vector<int> shown = CountOver(40);
    const int target = c.stored + c.change;
    const int halfway = shown[static_cast<size_t>(UI_MapHUD::kCountSeconds / kFrame / 2.0f) - 1];
    EXPECT_GT(std::abs(halfway - c.stored), 0) << "moving at a quarter second";
    EXPECT_GT(std::abs(target - halfway), 0) << "not there yet at a quarter second";
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE((shown[i] - shown[i - 1]) * (c.change > 0 ? 1 : -1), std::abs(c.change)) << "monotonic";
        EXPECT_GE((shown[i] - shown[i - 1]) * (c.change > 0 ? 1 : -1), 0) << "monotonic";
    }
    EXPECT_EQ(shown.back(), target);
}

INSTANTIATE_TEST_SUITE_P(Map, CoinCount,
                         ::testing::Values(CountCase{"AnAdsCoinsCountUp", 100, 20},
                                           CountCase{"SpendingCountsDown", 500, -350}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapScreen, TwoChangesInQuickSuccessionEndOnTheFinalBalance) {
    store().SetInt(SaveKeys::CoinCount, 100);
    ArriveOnMap();
    ResourceManager::AddCoins(20);
    Frames(10);
    const int shownAtSecond = ShownCoins();
    ResourceManager::AddCoins(300);
    EXPECT_EQ(ShownCoins(), shownAtSecond) << "the second count starts from the number shown";
    Frames(40);
    EXPECT_EQ(ShownCoins(), 420);
}

TEST_F(MapScreen, TheStarCountIsTheTotalWhenTheMapStarts) {
    StoreBest(1, 3000);
    StoreBest(2, 3500);
    ArriveOnMap();
    const engine::Text& stars = *engine::Object::FindObjectOfType<UI_MapHUD>()->m_textStars;
    EXPECT_EQ(stars.text(), std::to_string(LevelLibrary::GetTotalStarCount()));
    EXPECT_NE(stars.text(), "0");
}

TEST_F(MapScreen, TheLevelPopupHidesTheBoatShopButtonAndItsCloseButtonShowsItAgain) {
    ArriveOnMap();
    UI_Map& ui = *UI_Map::Instance();
    ASSERT_TRUE(ui.m_buttonBoats->activeSelf());
    Tap(Node(1));
    ASSERT_TRUE(ui.IsPopupOpen());
    EXPECT_FALSE(ui.m_buttonBoats->activeSelf());
    Seconds(1.0f);
    const auto* close = ui.PopupMapPrewarm()->GetComponentInChildren<PopupCloseButton>(true);
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(ui.IsPopupOpen());
    EXPECT_TRUE(ui.m_buttonBoats->activeSelf());
}

}  // namespace
