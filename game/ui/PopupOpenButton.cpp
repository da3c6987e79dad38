/*
 * Finds its popup manager once, at start; without a manager or a popup a click does nothing.
 */
#include "game/ui/PopupOpenButton.h"

#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"

void PopupOpenButton::Start() {
    m_popupManager = GetComponentInParent<PopupManager>();
    ButtonTarget::Start();
}

void PopupOpenButton::OnClick() {
    if (m_popupManager && m_popup) {
        m_popupManager->OpenPopup(*m_popup, false);
    }
}
