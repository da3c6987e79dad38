/*
 * Collects the level's popups at creation, then opens them and switches the HUD as the run reports
 * its stages. AwakeSingleton fills the references that the other methods rely on; each is tested
 * before use, so a missing popup is skipped. The finish is the one delayed step: it runs as a
 * sequence, while the rest acts at once.
 */
#include "game/ingame_ui/UI_Ingame.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/ingame_ui/Popup_Continue.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/UI_Tutorial.h"
#include "game/progress/RaceState.h"
#include "game/scenes/SceneController.h"
#include "game/ui/PopupManager.h"

void UI_Ingame::AwakeSingleton() {
    if (m_genericUIPrefab != nullptr) {
        Instantiate(*m_genericUIPrefab);
    } else {
        engine::Log::Error("The level's UI has no generic UI layer to make");
    }
    // The leading :: is needed because each member has the name of its type and hides it inside
    // the class.
    PopupManager = GetComponent<::PopupManager>();
    Popup_LevelEnd = GetComponentInChildren<::Popup_LevelEnd>(true);
    Popup_Prewarm = GetComponentInChildren<::Popup_Prewarm>(true);
    Popup_Continue = GetComponentInChildren<::Popup_Continue>(true);
}

void UI_Ingame::Start() {
    PrepareForStart();
}

void UI_Ingame::OnLevelStart() {
    if (PopupManager && Popup_Prewarm) {
        PopupManager->OpenPopup(*Popup_Prewarm, false);
    }
}

void UI_Ingame::OnGameStart() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.GameStart);
    }
    SetHudShown(true);
}

void UI_Ingame::OnLevelFinished() {
    SetHudShown(false);
    StartSequence(OpenLevelEndLater());
}

engine::Sequence UI_Ingame::OpenLevelEndLater() {
    co_await engine::WaitSeconds(kLevelEndPopupDelay);
    if (PopupManager && Popup_LevelEnd) {
        PopupManager->OpenPopup(*Popup_LevelEnd, false);
    }
}

// The tutorial returns before the time scale is touched, so its restart does not begin from a
// freeze made here.
void UI_Ingame::OpenContinuePopup() {
    if (UI_Tutorial::Instance() != nullptr) {
        SceneController::Restart();
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    if (PopupManager && Popup_Continue) {
        PopupManager->OpenPopup(*Popup_Continue, false);
    }
}

void UI_Ingame::PrepareForStart() {
    // Index 1 is the HUD's second element, which keeps whatever state it has.
    SetHudShown(false, 1);
    const RaceState* run = RaceState::Current();
    const bool continued = run != nullptr && run->ContinueUsed();
    if (UI_Tutorial::Instance() == nullptr && !continued && Popup_Prewarm) {
        Popup_Prewarm->BoatPromo();
    }
}

// An index is never negative, so kKeepNone (-1) matches no element and all are switched. With keep
// 1 and three elements, 0 and 2 change and 1 is left alone.
void UI_Ingame::SetHudShown(bool shown, int keep) {
    for (size_t i = 0; i < m_hideOnLevelEnd.size(); ++i) {
        if (static_cast<int>(i) != keep && m_hideOnLevelEnd[i]) {
            m_hideOnLevelEnd[i]->SetActive(shown);
        }
    }
}
