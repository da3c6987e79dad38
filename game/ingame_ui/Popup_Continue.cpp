/*
 * Turns the three buttons into requests to the run, the popup manager and the scene controller.
 * Continue asks through an event whose flag a subscriber sets, then swaps this popup for the start
 * popup or just closes it. Continue and ClosePopup both end by setting the time scale back to 1,
 * undoing the freeze UI_Ingame makes before it opens this popup.
 */
#include "game/ingame_ui/Popup_Continue.h"

#include "engine/core/Time.h"
#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/scenes/SceneController.h"
#include "game/ui/PopupManager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void Popup_Continue::Open() {
    Popup::Open();
    SetShown(m_contentFree, true);
    SetShown(m_contentEnabled, false);
    SetShown(m_contentDisabled, false);
}

// A continue that could not happen (logged by the run) just closes, so the
// game never stays frozen behind a popup.
void Popup_Continue::Continue() {
    // Stays false when nobody answers the event, which leads to the plain close below.
    bool continued = false;
    OnContinueRequested.Raise(continued);
    PopupManager* manager = popupManager();
    const UI_Ingame* ui = UI_Ingame::Instance();
    if (manager != nullptr && continued && ui != nullptr && ui->Popup_Prewarm) {
        manager->ClosePreviousAndOpenNewPopup(*ui->Popup_Prewarm);
    } else if (manager != nullptr) {
        manager->CloseTopPopup();
    }
    engine::Time::SetTimeScale(1.0f);
}

void Popup_Continue::Restart() {
    SceneController::Restart();
}

void Popup_Continue::ClosePopup() {
    if (PopupManager* manager = popupManager()) {
        manager->CloseTopPopup();
    }
    engine::Time::SetTimeScale(1.0f);
}
