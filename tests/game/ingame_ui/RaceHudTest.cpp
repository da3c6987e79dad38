#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/ingame_ui/RaceTimerLabel.h"
#include "game/ingame_ui/StartRaceOnFirstPress.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Input;

// The stand-ins for the level start popup and the race clock, with a run.
class RaceHudTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameObject::Create("GameManager").AddComponent<GameManager>();
        GameObject::Create("RaceStart").AddComponent<StartRaceOnFirstPress>();
        GameObject& label = GameObject::Create("Timer");
        m_text = label.AddComponent<engine::Text>();
        label.AddComponent<RaceTimerLabel>();
    }
    void TearDown() override { Input::Reset(); }

    void Press() {
        Input::SetPointer(true, {10, 10});
        Frames(1, 0.25f);
        Input::SetPointer(false, {10, 10});
        Frames(1, 0.25f);
    }

    static GameManager& Run() { return *GameManager::Instance(); }

    engine::Ref<engine::Text> m_text;
};

TEST_F(RaceHudTest, TheFirstPressStartsTheRunAndTheLabelShowsItsClock) {
    Frames(2, 0.25f);
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Prewarm);
    EXPECT_EQ(m_text->text(), "0:00.00");

    Press();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
    Frames(4, 0.25f);
    EXPECT_EQ(m_text->text(), "0:01.25");
}

// A press after a continue starts the run again; one during the race or
// after the finish changes nothing.
TEST_F(RaceHudTest, OnlyARunWaitingForItsStartIsStarted) {
    Press();
    Press();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
    Run().OnLevelEnd();
    Press();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::LevelEnd);
    Run().OnContinue();
    Press();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
}

// The start button pressed from above the screens: it starts only a run
// that waits, as a press does, and only while the stand-in is enabled.
TEST_F(RaceHudTest, AStartRequestStartsTheRunAsAPressWould) {
    StartRaceOnFirstPress* standIn = engine::Object::FindObjectOfType<StartRaceOnFirstPress>();
    standIn->SetEnabled(false);
    LevelStartRequest::OnRequested.Raise();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Prewarm);
    standIn->SetEnabled(true);
    LevelStartRequest::OnRequested.Raise();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::Running);
    Run().OnLevelEnd();
    LevelStartRequest::OnRequested.Raise();
    EXPECT_EQ(Run().CurrentState(), GameManager::State::LevelEnd);
}

}  // namespace
