#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ButtonTarget.h"

class Popup;
class PopupManager;

// On a UI button: a click opens m_popup through the first popup manager on
// this object or above it.
class PopupOpenButton : public ButtonTarget {
public:
    void Start() override;

    engine::Ref<Popup> m_popup;  // scene data

private:
    void OnClick() override;

    engine::Ref<PopupManager> m_popupManager;
};
