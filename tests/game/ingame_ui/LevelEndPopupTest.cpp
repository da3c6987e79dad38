#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/ui/LevelEndPopup.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelData.h"
#include "game/progress/RaceState.h"
#include "game/save/SaveKeys.h"
#include "game/ui/PopupManager.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using engine::GameObject;

using Rows = std::vector<engine::Ref<UI_LeaderboardItem>>;

constexpr float kClockFrame = 0.25f;  // exact in binary: the run's time is exactly what is asked
constexpr float kFlowFrame = 0.02f;

// The level end popup as the level's UI builds it, over a real run of
// "Level_3" (star limits 40, 35 and 30 s) and the real store; the loopback
// service stands for the online one where a case goes online.
class LevelEndPopupTest : public testsupport::SocialFixture {
protected:
    LevelEndPopupTest() {
        engine::Screen::SetSize(1280, 720);
        GameObject& root = GameObject::Create("LevelUI");
        content::uikit::PopupLayer(root);
        content::BuildLevelEndPopup(root);
        popup = root.GetComponentInChildren<Popup_LevelEnd>(true);
        manager = root.GetComponent<PopupManager>();
        audio = &GameObject::Create("AudioManager").AddComponent<AudioManager>();
        audio->SFX.ScoreScroll.Clip = "ScoreScroll";
        audio->SFX.UnachievedStarAppear.Clip = "UnachievedStarAppear";
        audio->SFX.AchievedStarAppear.Clip = "AchievedStarAppear";
        level = &GameObject::Create("Level3").AddComponent<LevelData>();
        level->Index = 3;
        level->LeaderboardID = "Level_3";
        level->StarLimit1 = 40.0f;
        level->StarLimit2 = 35.0f;
        level->StarLimit3 = 30.0f;
        RaceState::CurrentLevel = level;
        run = &GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    ~LevelEndPopupTest() override { RaceState::CurrentLevel = nullptr; }

    void StoreBest(int score) { store().SetInt(SaveKeys::Highscore("Level_3"), score); }

    // Races for `seconds`, finishes as the level run does (Setup before the
    // score is saved) and opens the popup.
    void FinishAndOpen(float seconds) {
        Frames(1);
        run->StartGame();
        Frames(static_cast<int>(seconds / kClockFrame), kClockFrame);
        popup->Setup();
        run->OnLevelEnd();
        manager->OpenPopup(*popup, false);
    }

    void FlowFrames(float seconds) { Frames(static_cast<int>(seconds / kFlowFrame + 0.5f), kFlowFrame); }

    engine::Text& Label(const char* name) const {
        for (engine::Text* text : popup->gameObject().GetComponentsInChildren<engine::Text>(true)) {
            if (text->gameObject().name() == name) {
                return *text;
            }
        }
        throw std::runtime_error(std::string("no label ") + name);
    }
    std::array<UI_Star*, 3> Stars() const { return popup->m_starDisplay->Stars(); }
    static bool Lit(const UI_Star& star) { return star.m_starAchieved->activeSelf(); }
    static bool Shown(const UI_Star& star) { return star.m_content->activeInHierarchy(); }

    Popup_LevelEnd* popup = nullptr;
    PopupManager* manager = nullptr;
    AudioManager* audio = nullptr;
    LevelData* level = nullptr;
    GameManager* run = nullptr;
};

struct ResultCase {
    const char* name;
    int storedBest;  // hundredths; 0: the level was never finished
    float runTime;
    const char* bestText;
    bool usesCache;  // the service is not asked for the global rows
};

class LevelEndResult : public LevelEndPopupTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelEndResult, TellsTheRecordOrThePreviousBestAndAsksTheServiceOnlyForARecord) {
    const ResultCase& row = GetParam();
    ServiceIsUp();
    RunStartupCheck();
    service.Answer("/leaderboard/global", 200,
                   R"({"leaderboard":[{"nick":"Bo","score":2500,"discriminator":"1"}],"rank":2,"score":0})");
    if (row.storedBest > 0) {
        StoreBest(row.storedBest);
    }
    FinishAndOpen(row.runTime);
    FlowFrames(5.0f);
    ASSERT_TRUE(FramesUntilSettled());

    EXPECT_EQ(Label("BestTime").text(), row.bestText);
    EXPECT_TRUE(Label("BestTime").gameObject().activeInHierarchy());
    EXPECT_EQ(service.requestsTo("/leaderboard/global").size(), row.usesCache ? 0u : 1u);
    EXPECT_EQ(popup->previousBest(), row.storedBest > 0 ? row.storedBest / 100.0f : -0.01f);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, LevelEndResult,
                         ::testing::Values(ResultCase{"FirstFinish", 0, 36.0f, "NEW HIGHSCORE!", false},
                                           ResultCase{"Slower", 3400, 36.0f, "BEST 0:34.00", true},
                                           ResultCase{"Tie", 3600, 36.0f, "BEST 0:36.00", true},
                                           ResultCase{"Faster", 3800, 36.0f, "NEW HIGHSCORE!", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StarCase {
    const char* name;
    float runTime;
    std::array<bool, 3> lit;
};

class LevelEndStars : public LevelEndPopupTest, public ::testing::WithParamInterface<StarCase> {};

// A time equal to a limit earns the star; each star shows its limit, never
// the run's time.
TEST_P(LevelEndStars, LightTheStarsTheRunEarnedUnderTheirLimits) {
    const StarCase& row = GetParam();
    FinishAndOpen(row.runTime);
    FlowFrames(5.0f);
    const std::array<const char*, 3> limits = {"0:40.00", "0:35.00", "0:30.00"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(*Stars()[i]));
        EXPECT_EQ(Lit(*Stars()[i]), row.lit[i]);
        EXPECT_EQ(Stars()[i]->m_textScore->text(), limits[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, LevelEndStars,
                         ::testing::Values(StarCase{"None", 41.0f, {false, false, false}},
                                           StarCase{"OnlyTheFirst", 36.0f, {true, false, false}},
                                           StarCase{"EqualToTheSecondLimit", 35.0f, {true, true, false}},
                                           StarCase{"All", 30.0f, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What happens when, in seconds from the open: the count-up, the best text
// 0.7 s after it, three unlit stars 0.2 s apart, then only star 1 lights,
// with its sound; the unearned stars make none.
TEST_F(LevelEndPopupTest, RunsItsSequenceOnGameTimeWithASoundForEachStep) {
    struct Moment {
        float time;
        std::string what;
    };
    std::vector<Moment> moments;
    FinishAndOpen(36.0f);
    EXPECT_EQ(Label("RunTime").text(), "0:00.00");
    int played = audio->PlayedCount();
    moments.push_back({0.0f, audio->LastPlayedClip()});
    std::array<bool, 3> shown{};
    std::array<bool, 3> lit{};
    bool bestShown = false;
    std::string halfWay;
    float time = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1, kFlowFrame);
        time += kFlowFrame;
        if (audio->PlayedCount() != played) {
            EXPECT_EQ(audio->PlayedCount(), played + 1) << "two sounds in one frame at " << time;
            played = audio->PlayedCount();
            moments.push_back({time, audio->LastPlayedClip()});
        }
        if (!bestShown && Label("BestTime").gameObject().activeInHierarchy()) {
            bestShown = true;
            moments.push_back({time, "best"});
        }
        for (size_t i = 0; i < 3; ++i) {
            if (!shown[i] && Shown(*Stars()[i])) {
                shown[i] = true;
                EXPECT_FALSE(Lit(*Stars()[i]));
            }
            if (!lit[i] && shown[i] && Lit(*Stars()[i])) {
                lit[i] = true;
                moments.push_back({time, "lit " + std::to_string(i + 1)});
            }
        }
        if (frame == 24) {
            halfWay = Label("RunTime").text();
        }
    }
    // Each step after the one before; a wait ends in the first frame at or
    // past its time, so each may run one frame long (the count-up too).
    const std::vector<Moment> expected = {
        {0.0f, "ScoreScroll"},
        {1.7f, "best"},
        {0.6f, "UnachievedStarAppear"},
        {0.2f, "UnachievedStarAppear"},
        {0.2f, "UnachievedStarAppear"},
        {0.4f, "AchievedStarAppear"},
        {0.0f, "lit 1"},
    };
    ASSERT_EQ(moments.size(), expected.size());
    for (size_t i = 1; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(moments[i].what, expected[i].what);
        EXPECT_NEAR(moments[i].time - moments[i - 1].time, expected[i].time,
                    (i == 1 ? 2.5f : 1.5f) * kFlowFrame);
    }
    // Eased: half the time at half the count-up, the exact time at its end.
    EXPECT_EQ(halfWay, "0:18.00");
    EXPECT_EQ(Label("RunTime").text(), "0:36.00");
}

// In the level end popup no row offers a ghost, even with the service's
// rows; the player's row is merged in, highlighted.
TEST_F(LevelEndPopupTest, ShowsTheServicesBoardWithoutGhostButtons) {
    ServiceIsUp();
    RunStartupCheck();
    service.Answer("/leaderboard/global", 200,
                   R"({"leaderboard":[{"nick":"Bo","score":2500,"discriminator":"1"},)"
                   R"({"nick":"Cy","score":3000,"discriminator":"2"}],"rank":0,"score":0})");
    FinishAndOpen(29.0f);
    FlowFrames(5.0f);
    ASSERT_TRUE(FramesUntilSettled());
    const Rows& rows = popup->m_leaderboard->m_lbGlobal->items();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        EXPECT_TRUE(row->m_buttonGhost->IsHidden()) << row->m_textName->text();
    }
    EXPECT_EQ(rows[0]->m_textName->text(), "1. Bo");
    EXPECT_EQ(rows[1]->m_textName->text(), "2. You");
    EXPECT_EQ(rows[1]->m_bg->color, content::uilook::colour::Gold);
    EXPECT_EQ(rows[2]->m_textName->text(), "3. Cy");
}

// A level scene started on its own has no current level: the time still
// counts up, and nothing else is shown.
TEST_F(LevelEndPopupTest, WithoutACurrentLevelOnlyCountsTheTimeUp) {
    RaceState::CurrentLevel = nullptr;
    FinishAndOpen(12.5f);
    FlowFrames(5.0f);
    EXPECT_EQ(Label("RunTime").text(), "0:12.50");
    EXPECT_FALSE(Label("BestTime").gameObject().activeInHierarchy());
    EXPECT_FALSE(popup->m_starDisplay->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->m_leaderboard->m_lbGlobal->items().empty());
    EXPECT_EQ(popup->previousBest(), 0.0f);
}

}  // namespace
