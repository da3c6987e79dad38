/*
 * Shows short notices by filling one shared popup with text and opening it through the manager on
 * the same object.
 */
#include "game/ui/UI_Generic.h"

#include "engine/core/GameObject.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_Generic.h"

void UI_Generic::Start() {
    PopupManager = GetComponent<::PopupManager>();
    Popup_Generic = GetComponentInChildren<::Popup_Generic>(true);
}

void UI_Generic::PopupNotification(std::string_view text) {
    if (!PopupManager || !Popup_Generic) {
        return;
    }
    // The text is replaced even when the open is dropped, so a notice already showing changes to
    // the new words.
    Popup_Generic->Initialize(text);
    PopupManager->OpenPopup(*Popup_Generic, false);
}

void UI_Generic::OpenAdCompleted() {
    PopupNotification("Thanks for watching!");
}

void UI_Generic::OpenAdFailed() {
    PopupNotification("The ad could not be shown. Try again later.");
}

void UI_Generic::OpenSettings() {}
