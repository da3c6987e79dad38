/*
 * Both calls change the flag first and then push it to the contents, whose activity stays as it
 * was until the first call.
 */
#include "game/save/ToggleButton.h"

void ToggleButton::SetEnabled(bool enabled) {
    m_enabled = enabled;
    ShowContents();
}

void ToggleButton::Toggle() {
    m_enabled = !m_enabled;
    ShowContents();
}

void ToggleButton::ShowContents() {
    if (m_contentEnabled) {
        m_contentEnabled->SetActive(m_enabled);
    }
    if (m_contentDisabled) {
        m_contentDisabled->SetActive(!m_enabled);
    }
}
