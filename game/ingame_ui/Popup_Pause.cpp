/*
 * Reports pause and resume as events and sets no time scale itself; stopping and releasing the run
 * is left to the subscribers.
 */
#include "game/ingame_ui/Popup_Pause.h"

#include "game/scenes/SceneController.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"

void Popup_Pause::Open() {
    OnPaused.Raise();
    Popup::Open();
}

// The popup starts to leave while the game is still frozen.
void Popup_Pause::Resume() {
    if (PopupManager* manager = popupManager()) {
        manager->CloseTopPopup();
    }
    OnResumed.Raise();
}

void Popup_Pause::LoadMenu() {
    SceneController::LoadMenu(LoadingStyle::LoadingScreen);
}

// The pause popup is not closed here, and without UI_Generic nothing opens.
void Popup_Pause::OpenSettings() {
    if (UI_Generic* generic = UI_Generic::Instance()) {
        generic->OpenSettings();
    }
}
