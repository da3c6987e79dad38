#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// A pressable element: raises onClick when a press that began on it is
// released on it, while it is interactable. Tints its target graphic (the
// graphic on its own object unless set) for its normal, pressed and disabled
// looks.
class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    Event<> onClick;

    Color normalTint{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Whether a press that began here is held over the button.
    bool isPressed() const { return m_pressed && m_pointerInside; }

    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    void RefreshTint();

    Ref<Graphic> m_targetGraphic;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

}  // namespace engine
