/*
 * Puts the given line into the popup's text, if it has one.
 */
#include "game/ui/Popup_Generic.h"

#include "engine/ui/Text.h"

void Popup_Generic::Initialize(std::string_view str) {
    if (m_text) {
        m_text->SetText(str);
    }
}
