/*
 * Shows one of two contents according to the enabled state, and hands a press to the map screen
 * whatever that state is.
 */
#include "game/map/Button_Play.h"

#include "game/map/UI_Map.h"

void Button_Play::OnEnable() {
    SetEnabled(true);
}

void Button_Play::SetEnabled(bool enabled) {
    if (m_contentEnabled) {
        m_contentEnabled->SetActive(enabled);
    }
    if (m_contentDisabled) {
        m_contentDisabled->SetActive(!enabled);
    }
}

void Button_Play::Play() {
    if (UI_Map* map = UI_Map::Instance()) {
        map->LoadLevel();
    }
}
