#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/ui/UiLook.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/GhostData.h"
#include "game/ghost_data/Replay.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/Player.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "game/progress/ContinueCheckpoint.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/ResourceManager.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "tests/game/ingame_ui/TapByName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace {

namespace colour = content::uilook::colour;
using engine::Vector2;
using testsupport::Rgb;
using testsupport::White;

// The real game's level screens in a real window of each size, from a fresh
// installation (its tutorial), driven by taps on the buttons by name.
class IngameWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform().SetPaced(false);
        engine::Input::Reset();
        engine().AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        content::RegisterAll(engine());
        engine().scenes().RequestLoad(content::kFirstScene);
        engine().scenes().LoadPending();
        Seconds(0.5f);
    }

    void TearDown() override {
        engine::Input::Reset();
        GameManager::CurrentLevel = nullptr;
        // A finish names its run as the next scene's ghost, across tests too.
        Replay::Ghost.reset();
        Replay::Nick.clear();
        ScreenWindowTest::TearDown();
    }

    void Seconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    void OpenLevel1() {
        GameManager::SetLevel(*LevelLibrary::GetLevelDataByIndex(1));
        SceneController::LoadScene("Level1", LoadingStyle::Instant);
        Seconds(0.6f);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level1");
    }
    void Tap(const std::string& target) {
        ASSERT_TRUE(testsupport::TapByName(target, [this] { StepFrames(1); }))
            << target << " never became ready";
    }

    // Reads the next frame and keeps it where a person can look at it, when
    // asked to ($KAYAK_UI_SHOTS).
    void Capture(const std::string& screen) {
        RenderFrames(1);
        KeepScreenshot(screen);
        ASSERT_EQ(m_width, GetParam().width);
        ASSERT_EQ(m_height, GetParam().height);
    }

    static Vector2 Centre() { return {0.5f, 0.5f}; }

    // A popup of the kit centred on the screen: its cream, its header band,
    // its white title and its button of `buttonColour` at `button`.
    void ExpectPopup(const Vector2& panel, const engine::Color& accent, const Vector2& button,
                     const engine::Color& buttonColour) {
        EXPECT_TRUE(Near(At(Canvas(Centre(), {-panel.x * 0.5f + 20.0f, 40.0f})), colour::Panel, 4))
            << "the panel";
        const float header = -panel.y * 0.5f + 10.0f;
        EXPECT_TRUE(Near(At(Canvas(Centre(), {-panel.x * 0.5f + 40.0f, header})), accent, 4)) << "the header";
        EXPECT_GT(
            Count(Canvas(Centre(), {-140.0f, header}), Canvas(Centre(), {140.0f, header + 60.0f}), White),
            150)
            << "the title";
        EXPECT_TRUE(Near(At(Canvas(Centre(), button)), buttonColour, 8)) << "the button";
    }

private:
    testsupport::TempFolder m_folder;
};

TEST_P(IngameWindow, TheStartPopupShowsTheLevelAndItsStartButton) {
    OpenLevel1();
    Capture("start");
    ExpectPopup({760.0f, 480.0f}, colour::AccentGreen, {-100.0f, 150.0f}, colour::Primary);
}

// On the sixth round the start popup offers a boat to try, above the start.
TEST_P(IngameWindow, TheStartPopupOffersABoatOnSomeRounds) {
    engine().store().SetInt(SaveKeys::GameRoundsPlayed, 5);  // the level's load makes it six
    OpenLevel1();
    Capture("start-offer");
    ExpectPopup({760.0f, 480.0f}, colour::AccentGreen, {-100.0f, 150.0f}, colour::Primary);
    EXPECT_TRUE(Near(At(Canvas(Centre(), {300.0f, 27.0f})), colour::Secondary, 8)) << "the try button";
    EXPECT_TRUE(Near(At(Canvas(Centre(), {-310.0f, 27.0f})), colour::PanelInset, 6)) << "the offer's well";
    EXPECT_GT(Count(Canvas(Centre(), {5.0f, 0.0f}), Canvas(Centre(), {105.0f, 54.0f}),
                    [](Rgb c) { return !Near(c, colour::PanelInset, 12); }),
              200)
        << "the offered boat's model in its place";
}

// Timer at the top centre, coins at the top left (a coin just collected),
// pause at the top right, and the river between them.
TEST_P(IngameWindow, TheRaceHudShowsTimeCoinsAndPause) {
    OpenLevel1();
    Tap("Popup_Prewarm/StartButton");
    Seconds(1.5f);
    ResourceManager::AddCoins(1);
    Seconds(0.4f);
    Capture("hud");
    EXPECT_GT(Count(Canvas({0.5f, 0.0f}, {-110.0f, 30.0f}), Canvas({0.5f, 0.0f}, {110.0f, 95.0f}), White),
              300)
        << "the timer's digits";
    EXPECT_GT(Count(Canvas({0.0f, 0.0f}, {34.0f, 32.0f}), Canvas({0.0f, 0.0f}, {84.0f, 80.0f}),
                    [](Rgb c) { return Near(c, colour::Gold, 40); }),
              200)
        << "the coin";
    EXPECT_TRUE(Near(At(Canvas({1.0f, 0.0f}, {-40.0f, 40.0f})), colour::Secondary, 8)) << "the pause button";
    EXPECT_GT(Count(Canvas({0.5f, 1.0f}, {-200.0f, -80.0f}), Canvas({0.5f, 1.0f}, {200.0f, -20.0f}),
                    [](Rgb c) { return c.b > 150 && c.b > c.r + 60; }),
              1000)
        << "the river in front";
}

// Level 1's own best, stored as a finish would store it: a run along the
// river reaching its checkpoint (at z = 110) at `atCheckpoint` seconds and
// the finish (at z = 215) proportionally later, with its split there.
void StoreLevelOneBest(float atCheckpoint) {
    constexpr float kCheckpointZ = 110.0f;
    constexpr float kFinishZ = 215.0f;
    GhostData ghost;
    ghost.LevelID = "Level_1";
    ghost.Boat = "Kayak_Yellow";
    const float speed = kCheckpointZ / atCheckpoint;
    for (float time = 0.1f; time * speed < kFinishZ; time += 0.1f) {
        GhostData::Frame& frame = ghost.Frames.emplace_back();
        frame.Time = time;
        frame.Position = {0.0f, 0.1f, time * speed};
    }
    GameSave::SaveLevelGhost(ghost);
    GameSave::SaveLevelGhostSplits("Level_1", {atCheckpoint});
}

// The kayak put `metres` down the river from `to` (negative: before it),
// moving on downstream.
void PutKayakPast(const engine::Vector3& to, float metres) {
    Player& kayak = *Player::Instance();
    kayak.transform().SetPosition(to + engine::Vector3::forward * metres + engine::Vector3::up * 0.3f);
    kayak.RB->SetVelocity(engine::Vector3::forward * 4.0f);
}

// Under the clock the gap to the own best, green while ahead; at the
// checkpoint the split against the best's there; at the finish the end
// popup lists the split beside the best's. (The kayak is carried past the
// checkpoint and the finish rather than paddled, to keep the test short.)
TEST_P(IngameWindow, TheRaceHudShowsTheGapAndTheSplitAndTheLevelEndListsTheSplits) {
    StoreLevelOneBest(2.0f);
    OpenLevel1();
    Tap("Popup_Prewarm/StartButton");
    Seconds(1.2f);
    PutKayakPast(engine::Object::FindObjectOfType<ContinueCheckpoint>()->transform().position(), 1.0f);
    Seconds(0.3f);
    Capture("hud-gap-split");
    const auto green = [](Rgb c) {
        return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40;
    };
    EXPECT_GT(Count(Canvas({0.5f, 0.0f}, {-70.0f, 118.0f}), Canvas({0.5f, 0.0f}, {70.0f, 162.0f}), green),
              150)
        << "the gap, ahead of the best";
    EXPECT_GT(Count(Canvas({0.5f, 0.0f}, {-150.0f, 186.0f}), Canvas({0.5f, 0.0f}, {150.0f, 230.0f}), green),
              150)
        << "the split, ahead of the best's";
    EXPECT_GT(Count(Canvas({0.5f, 0.0f}, {-150.0f, 238.0f}), Canvas({0.5f, 0.0f}, {150.0f, 270.0f}), White),
              100)
        << "the checkpoint under it";

    PutKayakPast(engine::Object::FindObjectOfType<Trigger_LevelFinish>()->transform().position(), -3.0f);
    StepFrames(90, 0.1f);  // the finish, the popup four seconds later and its sequence
    Capture("level-end-splits");
    const auto panelText = [](Rgb c) {
        return Near(c, colour::PanelText, 40);
    };
    EXPECT_GT(
        Count(Canvas({0.5f, 0.5f}, {-480.0f, 100.0f}), Canvas({0.5f, 0.5f}, {-300.0f, 180.0f}), panelText),
        80)
        << "the first checkpoint's split beside the best's";
    const auto panelGreen = [](Rgb c) {
        return c.g > c.r + 50 && c.g > c.b + 30 && c.r < 120;
    };
    EXPECT_GT(
        Count(Canvas({0.5f, 0.5f}, {-480.0f, 160.0f}), Canvas({0.5f, 0.5f}, {-300.0f, 190.0f}), panelGreen),
        20)
        << "ahead of the best there";
}

// A kayak held still for more than a second: the hint beside the "stuck"
// button, below pause.
TEST_P(IngameWindow, TheStuckHintPointsAtItsButton) {
    OpenLevel1();
    Tap("Popup_Prewarm/StartButton");
    for (int frame = 0; frame < 90; ++frame) {
        Player::Instance()->RB->SetVelocity(engine::Vector3::zero);
        StepFrames(1);
    }
    Capture("stuck-hint");
    EXPECT_TRUE(Near(At(Canvas({1.0f, 0.0f}, {-140.0f, 186.0f})), colour::Panel, 6)) << "the hint's bubble";
    EXPECT_TRUE(Near(At(Canvas({1.0f, 0.0f}, {-40.0f, 150.0f})), colour::Secondary, 8)) << "the stuck button";
}

TEST_P(IngameWindow, PauseShowsItsPopupOverTheFrozenRace) {
    OpenLevel1();
    Tap("Popup_Prewarm/StartButton");
    Seconds(1.0f);
    Tap("PauseButton");
    Seconds(0.5f);
    Capture("pause");
    ExpectPopup({600.0f, 440.0f}, colour::AccentTeal, {-100.0f, -60.0f}, colour::Primary);
}

TEST_P(IngameWindow, TheStuckButtonOffersTheContinue) {
    OpenLevel1();
    Tap("Popup_Prewarm/StartButton");
    Seconds(1.0f);
    Tap("StuckButton");
    Seconds(0.5f);
    Capture("continue");
    ExpectPopup({680.0f, 480.0f}, colour::AccentOrange, {-135.0f, 42.0f}, colour::Primary);
}

// 2 s into the tutorial's race: the instruction panel at the top and the
// two spots where fingers go.
TEST_P(IngameWindow, TheTutorialHintShowsWhereToHold) {
    Tap("Popup_Prewarm/StartButton");
    Seconds(2.2f);
    Capture("tutorial-hint");
    EXPECT_TRUE(Near(At(Canvas({0.5f, 0.0f}, {-330.0f, 150.0f})), colour::Panel, 6))
        << "the instruction panel";
    EXPECT_GT(Count(Canvas({0.5f, 0.0f}, {-300.0f, 140.0f}), Canvas({0.5f, 0.0f}, {300.0f, 240.0f}),
                    [](Rgb c) { return Near(c, colour::PanelText, 40); }),
              500)
        << "its text";
    for (const float side : {0.0f, 1.0f}) {
        const float x = side == 0.0f ? 235.0f : -235.0f;
        EXPECT_GT(Count(Canvas({side, 1.0f}, {x - 30.0f, -215.0f}),
                        Canvas({side, 1.0f}, {x + 30.0f, -175.0f}), White),
                  200)
            << "the hand on side " << side;
    }
}

// As a player's race ends: the hint left once a finger was held.
TEST_P(IngameWindow, TheTutorialEndLeadsToTheMap) {
    Tap("Popup_Prewarm/StartButton");
    engine::Input::SetPointer(true, Canvas({0.0f, 0.5f}, {200.0f, 0.0f}));
    Seconds(4.5f);
    engine::Input::SetPointer(false, Canvas({0.0f, 0.5f}, {200.0f, 0.0f}));
    GameManager::Instance()->OnLevelEnd();
    Seconds(2.6f);
    Capture("tutorial-end");
    ExpectPopup({680.0f, 440.0f}, colour::AccentGreen, {-140.0f, 150.0f}, colour::Primary);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IngameWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

}  // namespace
