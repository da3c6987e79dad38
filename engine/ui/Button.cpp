/*
 * Pointer events and setters change a few flags, and each change ends in RefreshTint, which works
 * out the tint afresh from them.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    RefreshTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // The old graphic gets a default Color, so it does not keep this button's tint.
    if (Graphic* previous = m_targetGraphic.Get()) {
        previous->SetTint(Color{});
    }
    m_targetGraphic = graphic;
    RefreshTint();
}

void Button::Awake() {
    if (!m_targetGraphic) {
        SetTargetGraphic(GetComponent<Graphic>());
    }
}

void Button::OnDisable() {
    // Forgets a press under way, so the button does not come back looking held.
    m_pressed = false;
    m_pointerInside = false;
    RefreshTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    m_pressed = true;
    m_pointerInside = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    RefreshTint();
}

void Button::OnPointerEnter(const PointerEventData&) {
    m_pointerInside = true;
    RefreshTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    // m_pressed stays set, so dragging back in shows the pressed tint again.
    m_pointerInside = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (m_interactable) {
        onClick.Raise();
    }
}

void Button::RefreshTint() {
    if (Graphic* graphic = m_targetGraphic.Get()) {
        // Disabled wins over pressed.
        graphic->SetTint(!m_interactable ? disabledTint : isPressed() ? pressedTint : normalTint);
    }
}

}  // namespace engine
