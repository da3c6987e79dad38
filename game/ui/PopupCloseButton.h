#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ButtonTarget.h"

class PopupManager;

// On a UI button: a click closes the top popup of the first popup manager on
// this object or above it.
class PopupCloseButton : public ButtonTarget {
public:
    void Start() override;

private:
    void OnClick() override;

    engine::Ref<PopupManager> m_popupManager;
};
