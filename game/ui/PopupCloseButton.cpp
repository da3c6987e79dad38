/*
 * Finds its popup manager once, at start; without one a click does nothing.
 */
#include "game/ui/PopupCloseButton.h"

#include "game/ui/PopupManager.h"

void PopupCloseButton::Start() {
    m_popupManager = GetComponentInParent<PopupManager>();
    ButtonTarget::Start();
}

void PopupCloseButton::OnClick() {
    if (m_popupManager) {
        m_popupManager->CloseTopPopup();
    }
}
