#include "game/ingame_ui/Popup_LevelEnd.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/AudioManager.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/RaceState.h"
#include "game/scenes/SceneController.h"
#include "game/ui/Formatting.h"

namespace {

float RunTime() {
    const RaceState* run = RaceState::Current();
    return run != nullptr ? run->Timer() : 0.0f;
}

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

}  // namespace

void Popup_LevelEnd::Start() {
    m_starDisplay = gameObject().GetComponentInChildren<UI_StarDisplay>(true);
    m_leaderboard = gameObject().GetComponentInChildren<UI_LeaderboardMaster>(true);
}

void Popup_LevelEnd::Setup() {
    if (const LevelData* level = RaceState::CurrentLevel.Get()) {
        m_previousBest = Leaderboard::GetPlayerHighscore(level->LeaderboardID);
    }
}

void Popup_LevelEnd::Open() {
    Popup::Open();
    StartSequence(LevelEndFlow());
}

void Popup_LevelEnd::Confirm() {
    SceneController::LoadMenu(LoadingStyle::LoadingScreen);
}

void Popup_LevelEnd::Restart() {
    SceneController::Restart();
}

engine::Sequence Popup_LevelEnd::LevelEndFlow() {
    if (m_levelEndAnimator) {
        m_levelEndAnimator->Play();
    }
    SetShown(m_starDisplay.Get(), false);
    SetShown(m_textBestTime.Get(), false);
    const engine::Ref<engine::AudioSource> scroll = PlaySound(&SFX::ScoreScroll);
    const auto scrollClip = scroll ? scroll->clip : nullptr;
    const float runTime = RunTime();
    for (float p = 0.0f; p <= 1.0f; p += engine::Time::deltaTime() / kCountUpSeconds) {
        ShowRunTime(engine::Mathf::Lerp(0.0f, runTime, engine::Mathf::SmoothStep(0.0f, 1.0f, p)));
        co_await engine::NextFrame();
    }
    ShowRunTime(runTime);
    // A pooled source may have moved on to another sound by now.
    if (scroll && scroll->clip == scrollClip && scroll->isPlaying()) {
        scroll->Stop();
    }

    LevelData* level = RaceState::CurrentLevel.Get();
    if (level == nullptr) {
        co_return;
    }
    if (m_leaderboard) {
        m_leaderboard->Initialize(*level, false, !IsRecord(runTime));
    }
    ShowBestText(runTime);
    co_await engine::WaitSeconds(kBestTextDelay);
    SetShown(m_textBestTime.Get(), true);
    co_await engine::WaitSeconds(kStarsDelay);
    co_await StarSequence();
    co_await engine::WaitSeconds(kSnapDelay);
    if (m_leaderboard) {
        m_leaderboard->SnapListsToPlayer();
    }
}

engine::Sequence Popup_LevelEnd::StarSequence() {
    const LevelData* level = RaceState::CurrentLevel.Get();
    if (level == nullptr || !m_starDisplay) {
        co_return;
    }
    SetShown(m_starDisplay.Get(), true);
    m_starDisplay->Initialize(*level);
    const std::array<UI_Star*, 3> stars = m_starDisplay->Stars();
    for (UI_Star* star : stars) {
        if (star != nullptr) {
            star->SetActive(false);
            star->ShowUnachieved();
        }
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        PlaySound(&SFX::UnachievedStarAppear);
        if (stars[i] != nullptr) {
            stars[i]->SetActive(true);
        }
        co_await engine::WaitSeconds(i + 1 < stars.size() ? kStarDelay : 2.0f * kStarDelay);
    }
    const float runTime = RunTime();
    const std::array<float, 3> limits = UI_StarDisplay::Limits(*level);
    for (size_t i = 0; i < stars.size(); ++i) {
        const bool achieved = runTime <= limits[i];
        if (achieved) {
            PlaySound(&SFX::AchievedStarAppear);
        }
        if (stars[i] != nullptr) {
            if (achieved) {
                stars[i]->AchievedFX();
            }
            stars[i]->Initialize(limits[i], achieved);
        }
        if (i + 1 < stars.size()) {
            co_await engine::WaitSeconds(kStarDelay);
        }
    }
}

void Popup_LevelEnd::ShowRunTime(float seconds) {
    if (m_textActiveTime) {
        m_textActiveTime->SetText(Formatting::GetTimeAsString(seconds));
    }
}

void Popup_LevelEnd::ShowBestText(float runTime) {
    if (!m_textBestTime) {
        return;
    }
    m_textBestTime->SetText(IsRecord(runTime) ? std::string(kNewHighscore)
                                              : "BEST " + Formatting::GetTimeAsString(m_previousBest));
}

// A tie with the stored best is no record.
bool Popup_LevelEnd::IsRecord(float runTime) const {
    return runTime < m_previousBest || !Leaderboard::IsValidScore(m_previousBest);
}

engine::AudioSource* Popup_LevelEnd::PlaySound(AudioClipData SFX::*sound) {
    AudioManager* audio = AudioManager::Instance();
    return audio != nullptr ? audio->PlaySFX(audio->SFX.*sound) : nullptr;
}
