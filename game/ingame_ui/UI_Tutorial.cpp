/*
 * Steps the player through the tutorial as the level starts, the game starts and the level ends.
 * The last two each start a sequence that waits in game time, then shows the tap hint or opens the
 * end popup. AwakeSingleton finds the manager and the popup beforehand; if either is missing, the
 * end sequence opens nothing.
 */
#include "game/ingame_ui/UI_Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ingame_ui/Popup_TutorialLevelEnd.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/save/GameSave.h"
#include "game/ui/HandSteppedAnimation.h"
#include "game/ui/PopupManager.h"

namespace {

void SetShown(const engine::Ref<engine::Animation>& animator, bool shown) {
    if (animator) {
        animator->gameObject().SetActive(shown);
    }
}

}  // namespace

void UI_Tutorial::AwakeSingleton() {
    m_popupManager = GetComponent<PopupManager>();
    Popup_LevelEnd = GetComponentInChildren<Popup_TutorialLevelEnd>(true);
    SetShown(m_inputAnimator, false);
    SetShown(m_instructionAnimator, false);
}

void UI_Tutorial::OnLevelStart() {
    if (UI_Ingame* ui = UI_Ingame::Instance()) {
        ui->SetHudShown(false);
    }
}

void UI_Tutorial::OnGameStart() {
    if (UI_Ingame* ui = UI_Ingame::Instance()) {
        ui->SetHudShown(false, 0);
    }
    StartSequence(InputHint());
}

void UI_Tutorial::OnLevelEnd() {
    GameSave::SetTutorialFinished();
    StartSequence(OpenEndPopupLater());
}

engine::Sequence UI_Tutorial::InputHint() {
    co_await engine::WaitSeconds(kHintDelay);
    SetShown(m_inputAnimator, true);
    SetShown(m_instructionAnimator, true);
    PlayInstruction(m_instructionClipAppear);
    co_await engine::WaitSeconds(kHintLeastShown);
    // Checked from here on only: a tap made and released during the wait above does not dismiss
    // the hint, while a pointer still held now dismisses it at once.
    while (!engine::Input::IsPointerHeld()) {
        co_await engine::NextFrame{};
    }
    PlayInstruction(m_instructionClipDisappear);
    while (m_instructionAnimator && m_instructionAnimator->isPlaying()) {
        co_await engine::NextFrame{};
    }
    // Hidden only once the instruction clip has stopped playing.
    SetShown(m_inputAnimator, false);
}

void UI_Tutorial::PlayInstruction(const Clip& clip) {
    if (!m_instructionAnimator || clip == nullptr) {
        return;
    }
    // Registered before Play, which is given only the clip's name.
    HandSteppedAnimation::Register(*m_instructionAnimator, clip);
    m_instructionAnimator->Play(clip->name());
}

engine::Sequence UI_Tutorial::OpenEndPopupLater() {
    co_await engine::WaitSeconds(kEndPopupDelay);
    if (m_popupManager && Popup_LevelEnd) {
        m_popupManager->OpenPopup(*Popup_LevelEnd, false);
    }
}
