#include "game/ui/UI_Generic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_AdCompleted.h"
#include "game/ui/Popup_AdFailed.h"
#include "game/ui/Popup_Generic.h"
#include "game/ui/Popup_ObjectFound.h"
#include "game/ui/Popup_Settings.h"

void UI_Generic::Start() {
    PopupManager = GetComponent<::PopupManager>();
    Popup_AdCompleted = GetComponentInChildren<::Popup_AdCompleted>(true);
    Popup_AdFailed = GetComponentInChildren<::Popup_AdFailed>(true);
    Popup_ObjectFound = GetComponentInChildren<::Popup_ObjectFound>(true);
    Popup_Generic = GetComponentInChildren<::Popup_Generic>(true);
    Popup_Settings = GetComponentInChildren<::Popup_Settings>(true);
}

void UI_Generic::PopupNotification(std::string_view text) {
    if (Popup_Generic) {
        Popup_Generic->Initialize(text);
    }
    Open(Popup_Generic.Get());
}

void UI_Generic::OpenAdCompleted() {
    Open(Popup_AdCompleted.Get());
}

void UI_Generic::OpenAdFailed() {
    Open(Popup_AdFailed.Get());
}

void UI_Generic::OpenSettings() {
    Open(Popup_Settings.Get());
}

void UI_Generic::Open(Popup* popup) {
    if (!PopupManager || popup == nullptr) {
        engine::Log::Warning("'" + gameObject().name() + "' lacks the popup manager or the popup asked for");
        return;
    }
    PopupManager->OpenPopup(*popup, false);
}
