/*
 * Switches between the usable, greyed and hidden states, all set through Show; m_dontShow makes
 * the hidden one final.
 */
#include "game/leaderboard_ui/Button_LoadGhost.h"

void Button_LoadGhost::SetEnabled(bool enabled) {
    if (!m_dontShow) {
        Show(enabled, !enabled, enabled);
    }
}

void Button_LoadGhost::Hide() {
    Show(false, false, false);
    m_dontShow = true;
}

bool Button_LoadGhost::IsUsable() const {
    // Without a button component, the row counts as usable until it is hidden.
    return !m_dontShow && (!m_button || m_button->interactable());
}

void Button_LoadGhost::Show(bool enabled, bool disabled, bool interactable) {
    if (m_button) {
        m_button->SetInteractable(interactable);
    }
    if (m_contentEnabled) {
        m_contentEnabled->SetActive(enabled);
    }
    if (m_contentDisabled) {
        m_contentDisabled->SetActive(disabled);
    }
}
