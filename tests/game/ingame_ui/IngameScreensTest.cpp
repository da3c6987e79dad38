#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/ingame_ui/Popup_Continue.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/ingame_ui/Popup_Pause.h"
#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/Popup_TutorialLevelEnd.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/ingame_ui/UI_Ingame_CoinCounter.h"
#include "game/ingame_ui/UI_Tutorial.h"
#include "game/kayak/Player.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/ResourceManager.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "game/shop/AdManager.h"
#include "game/shop/CustomBoat.h"
#include "game/shop/ShopSave.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_AdFailed.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/ingame_ui/TapByName.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using engine::Input;
using engine::Time;
using State = GameManager::State;

// The level's screens in the real game, driven by taps on their buttons by
// name, from a fresh installation in its tutorial.
class IngameScreensTest : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override {
        Input::Reset();
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Tutorial");
    }
    void TearDown() override {
        Input::Reset();
        Time::SetTimeScale(1.0f);
        GameManager::CurrentLevel = nullptr;
    }

    // As the map opens a level: the start popup has appeared.
    void OpenLevel(int index) {
        GameManager::SetLevel(*LevelLibrary::GetLevelDataByIndex(index));
        SceneController::LoadScene("Level" + std::to_string(index), LoadingStyle::Instant);
        Seconds(0.5f);
        ASSERT_EQ(ActiveScene(), "Level" + std::to_string(index));
    }
    void Tap(const std::string& target) {
        ASSERT_TRUE(testsupport::TapByName(target, [this] { Frames(1); })) << target << " never became ready";
    }
    // Taps and lets the popups that it moves settle.
    void TapAndSettle(const std::string& target) {
        Tap(target);
        Seconds(0.5f);
    }

    static UI_Ingame& Ui() { return *UI_Ingame::Instance(); }
    static GameManager& Run() { return *GameManager::Instance(); }
    static std::vector<bool> Hud() {
        std::vector<bool> shown;
        for (const auto& element : Ui().m_hideOnLevelEnd) {
            shown.push_back(element->activeSelf());
        }
        return shown;
    }
    static const std::vector<bool> kAllShown;
    static const std::vector<bool> kBeforeTheStart;  // the second element kept as built
    static const std::vector<bool> kAllHidden;
};

// The stuck button, the coins, the clock, the pause button, the live gap and
// the split (the last two groups show while their badges come and go).
const std::vector<bool> IngameScreensTest::kAllShown{true, true, true, true, true, true};
const std::vector<bool> IngameScreensTest::kBeforeTheStart{false, true, false, false, false, false};
const std::vector<bool> IngameScreensTest::kAllHidden{false, false, false, false, false, false};

TEST_F(IngameScreensTest, TheHudShowsOnlyDuringTheRaceAndTheEndPopupOpensFourSecondsAfterTheFinish) {
    OpenLevel(1);
    EXPECT_TRUE(Ui().Popup_Prewarm->IsShown());
    EXPECT_EQ(Hud(), kBeforeTheStart);

    TapAndSettle("Popup_Prewarm/StartButton");
    EXPECT_EQ(Run().CurrentState(), State::Running);
    EXPECT_FALSE(Ui().Popup_Prewarm->IsShown());
    EXPECT_EQ(Hud(), kAllShown);

    TapAndSettle("StuckButton");
    TapAndSettle("Popup_Continue/ContinueButton");
    EXPECT_EQ(Run().CurrentState(), State::Prewarm);
    EXPECT_TRUE(Ui().Popup_Prewarm->IsShown());
    EXPECT_EQ(Hud(), kBeforeTheStart);

    TapAndSettle("Popup_Prewarm/StartButton");
    EXPECT_EQ(Hud(), kAllShown);
    Run().OnLevelEnd();
    Frames(1);
    EXPECT_EQ(Hud(), kAllHidden);
    Seconds(UI_Ingame::kLevelEndPopupDelay - 0.1f);
    EXPECT_FALSE(Ui().Popup_LevelEnd->IsShown());
    Seconds(0.2f);
    EXPECT_TRUE(Ui().Popup_LevelEnd->IsShown());
}

// Each continue puts the kayak on the checkpoint nearest to it then, and
// the time run before it still counts.
TEST_F(IngameScreensTest, ContinuingTwiceGoesBackToTheStartPopupEachTime) {
    OpenLevel(1);
    TapAndSettle("Popup_Prewarm/StartButton");
    for (int continues = 1; continues <= 2; ++continues) {
        SCOPED_TRACE(continues);
        Seconds(1.0f);
        TapAndSettle("StuckButton");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const float timer = Run().Timer();
        TapAndSettle("Popup_Continue/ContinueButton");
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(Run().ContinueUsed());
        EXPECT_FLOAT_EQ(Run().Timer(), timer);
        EXPECT_TRUE(Ui().Popup_Prewarm->IsShown());
        EXPECT_FALSE(Ui().Popup_Prewarm->BoatToTry()) << "no offer after a continue";
        TapAndSettle("Popup_Prewarm/StartButton");
        EXPECT_EQ(Run().CurrentState(), State::Running);
        EXPECT_TRUE(Ui().PopupManager->Popups().empty());
    }
}

TEST_F(IngameScreensTest, ClosingTheContinueOfferResumesTheRunUnchanged) {
    OpenLevel(1);
    TapAndSettle("Popup_Prewarm/StartButton");
    Seconds(1.0f);
    TapAndSettle("StuckButton");
    const float timer = Run().Timer();
    const engine::Vector3 kayak = Player::Instance()->transform().position();
    Seconds(2.0f);
    EXPECT_EQ(Run().Timer(), timer);
    TapAndSettle("Popup_Continue/CloseButton");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Run().CurrentState(), State::Running);
    EXPECT_FALSE(Ui().Popup_Continue->IsShown());
    EXPECT_TRUE(Ui().PopupManager->Popups().empty());
    EXPECT_FALSE(Run().ContinueUsed());
    EXPECT_LT(engine::Vector3::Distance(Player::Instance()->transform().position(), kayak), 1.0f);
    EXPECT_GT(Run().Timer(), timer);
}

// The popup still animates in over the frozen game, in real time.
TEST_F(IngameScreensTest, PausingFreezesTheTimerAndThePopupStillAppears) {
    OpenLevel(1);
    TapAndSettle("Popup_Prewarm/StartButton");
    Tap("PauseButton");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Run().Paused());
    EXPECT_TRUE(Ui().PopupManager->PopupActing()) << "the appear clip plays";
    const float timer = Run().Timer();
    Seconds(0.5f);
    EXPECT_FALSE(Ui().PopupManager->PopupActing()) << "the clip ran in real time";
    Seconds(10.0f);
    EXPECT_EQ(Run().Timer(), timer);

    TapAndSettle("Popup_Pause/ResumeButton");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Run().Paused());
    EXPECT_GT(Run().Timer(), timer);
}

// Only the latest coin's show runs: the old balance, the new one half a
// second later, hidden 1.5 s after the third coin.
TEST_F(IngameScreensTest, ThreeCoinsInQuickSuccessionShowOnlyTheLatestBalance) {
    OpenLevel(1);
    TapAndSettle("Popup_Prewarm/StartButton");
    auto* counter = engine::Object::FindObjectOfType<UI_Ingame_CoinCounter>();
    ASSERT_NE(counter, nullptr);
    engine::GameObject& shown = counter->m_animator->gameObject();
    EXPECT_FALSE(shown.activeSelf());
    const int before = GameSave::GetCoins();
    for (int coin = 0; coin < 3; ++coin) {
        ResourceManager::AddCoins(1);
        Frames(1);
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_EQ(counter->m_textCoins->text(), std::to_string(before + coin));
        Seconds(0.3f);
    }
    Seconds(0.25f);  // 0.55 s after the third coin
    EXPECT_EQ(counter->m_textCoins->text(), std::to_string(before + 3));
    Seconds(0.85f);
    EXPECT_TRUE(shown.activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(shown.activeSelf());
}

struct OfferCase {
    int roundsPlayed;  // counting the level's own load
    bool offered;
};

class BoatOfferTest : public IngameScreensTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BoatOfferTest, IsMadeOnEvenRoundCountsFromSix) {
    store().SetInt(SaveKeys::GameRoundsPlayed, GetParam().roundsPlayed - 1);
    OpenLevel(2);
    ASSERT_EQ(GameSave::GameRoundsPlayed(), GetParam().roundsPlayed);
    EXPECT_EQ(Ui().Popup_Prewarm->m_tryContent->activeSelf(), GetParam().offered);
    EXPECT_EQ(Ui().Popup_Prewarm->BoatToTry() != nullptr, GetParam().offered);
    EXPECT_EQ(Ui().Popup_Prewarm->m_boatParent->childCount(), GetParam().offered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rounds, BoatOfferTest,
                         ::testing::Values(OfferCase{4, false}, OfferCase{5, false}, OfferCase{6, true},
                                           OfferCase{7, false}, OfferCase{8, true}, OfferCase{10, true}));

TEST_F(IngameScreensTest, TheStartHidesTheOffer) {
    store().SetInt(SaveKeys::GameRoundsPlayed, 5);
    OpenLevel(2);
    ASSERT_TRUE(Ui().Popup_Prewarm->m_tryContent->activeSelf());
    TapAndSettle("Popup_Prewarm/StartButton");
    EXPECT_FALSE(Ui().Popup_Prewarm->m_tryContent->activeSelf());
}

// The offered boat after a watched ad, kept only for this level; a failed
// ad tells the player and leaves the player's own boat.
TEST_F(IngameScreensTest, TryingTheOfferedBoatTakesAWatchedAd) {
    for (const auto mode : {engine::LocalAdvertising::Mode::Plays, engine::LocalAdvertising::Mode::Fails}) {
        const bool plays = mode == engine::LocalAdvertising::Mode::Plays;
        SCOPED_TRACE(plays ? "the ad plays" : "the ad fails");
        engine::LocalAdvertising ads(mode);
        engine::Advertising::Use(&ads);
        AdManager::Initialize();
        store().SetInt(SaveKeys::GameRoundsPlayed, 5);
        OpenLevel(2);
        const CustomBoat* offered = Ui().Popup_Prewarm->BoatToTry();
        ASSERT_NE(offered, nullptr);
        const CustomBoat* own = Player::Instance()->Boat();
        Tap("Popup_Prewarm/TryBoatButton");
        Seconds(6.0f);
        EXPECT_EQ(Player::Instance()->Boat()->Type, plays ? offered->Type : own->Type);
        EXPECT_NE(Ui().Popup_Prewarm->m_tryContent->activeSelf(), plays);
        EXPECT_EQ(UI_Generic::Instance()->Popup_AdFailed->IsShown(), !plays) << "the ad-failed notice";
        EXPECT_FALSE(GameSave::OwnsBoat(*offered)) << "tried, not bought";
        engine::Advertising::Use(nullptr);
    }
}

// The tutorial's own layer: only the "stuck" button in its race, and that
// button restarts the tutorial.
TEST_F(IngameScreensTest, TheTutorialShowsOnlyItsFirstHudElementAndItsStuckButtonRestarts) {
    Seconds(0.5f);
    EXPECT_EQ(Hud(), kAllHidden);
    TapAndSettle("Popup_Prewarm/StartButton");
    EXPECT_EQ(Hud(), (std::vector<bool>{true, false, false, false, false, false}));
    const engine::Ref<GameManager> before = GameManager::Instance();
    TapAndSettle("StuckButton");
    EXPECT_EQ(Time::timeScale(), 1.0f) << "no continue offer";
    Seconds(1.5f);  // behind the curtain
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), "Tutorial");
}

// A finger held down from the start: the panel appears at 1.5 s and starts
// to leave at 3.5 s; the tap hint goes once the panel has left.
TEST_F(IngameScreensTest, TheTutorialHintRunsOnItsTimesWithAFingerHeld) {
    Seconds(0.5f);
    UI_Tutorial& tutorial = *UI_Tutorial::Instance();
    engine::Animation& panel = *tutorial.m_instructionAnimator;
    engine::GameObject& hint = tutorial.m_inputAnimator->gameObject();
    ASSERT_TRUE(LevelStartRequest::Press());
    Input::SetPointer(true, {200.0f, 300.0f});
    Seconds(1.45f);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_TRUE(panel.IsPlaying(tutorial.m_instructionClipAppear->name()));
    Seconds(1.9f);  // 3.45 s
    EXPECT_FALSE(panel.IsPlaying(tutorial.m_instructionClipDisappear->name()));
    Seconds(0.1f);
    EXPECT_TRUE(panel.IsPlaying(tutorial.m_instructionClipDisappear->name()));
    EXPECT_TRUE(hint.activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(hint.activeSelf());
}

// Quitting during the 2 s before the popup still skips the tutorial next
// time; its button then leads to the map.
TEST_F(IngameScreensTest, TheTutorialsEndStoresItAsFinishedBeforeItsPopupOpens) {
    Seconds(0.5f);
    TapAndSettle("Popup_Prewarm/StartButton");
    Run().OnLevelEnd();
    EXPECT_TRUE(GameSave::IsTutorialFinished());
    EXPECT_EQ(store().GetInt(SaveKeys::TutorialFinished), 1);
    UI_Tutorial& tutorial = *UI_Tutorial::Instance();
    Seconds(UI_Tutorial::kEndPopupDelay - 0.1f);
    EXPECT_FALSE(tutorial.Popup_LevelEnd->IsShown());
    Seconds(0.2f);
    EXPECT_TRUE(tutorial.Popup_LevelEnd->IsShown());
    EXPECT_FALSE(Ui().Popup_LevelEnd->IsShown()) << "not the level's end popup";

    TapAndSettle("Popup_TutorialLevelEnd/Button");
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), "Map");
}

}  // namespace
