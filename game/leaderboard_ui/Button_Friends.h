#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonTarget.h"

// The map's friends button: greyed and not interactable until the social
// service has answered its start-up check, which may complete while the map
// is already shown. Its "new" badge shows until the first press, and only
// while the service can be used.
class Button_Friends : public ButtonTarget {
public:
    // Raised by a press of a usable button; the map hides its boat-shop
    // button and opens its friends popup.
    static inline engine::Event<> OnPressed;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPress();

    // Scene data.
    engine::Ref<engine::GameObject> m_friendsBadge;
    engine::Ref<engine::GameObject> m_contentEnabled;
    engine::Ref<engine::GameObject> m_contentDisabled;

private:
    void OnClick() override { OnPress(); }
    // Follows the service's state: usable look, interactable, badge.
    void Refresh();
    void SetEnabled(bool enabled);
    void ShowBadge(bool shown);

    engine::Ref<engine::Button> m_button;
    engine::EventToken m_initialized = 0;
};
