#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/Popup.h"

// The continue offer, opened by the HUD's "stuck" button over a frozen game:
// continue from the nearest checkpoint, restart the level, or close and race
// on where the kayak is.
class Popup_Continue : public Popup {
public:
    // The player continues: the run puts the kayak on a checkpoint and sets
    // the flag true when it did.
    static inline engine::Event<bool&> OnContinueRequested;

    void Open() override;
    // Buttons.
    void Continue();
    void Restart();
    void ClosePopup();

    // Scene data: the free continue is the one shown; the others stay hidden.
    engine::Ref<engine::GameObject> m_contentFree;
    engine::Ref<engine::GameObject> m_contentEnabled;
    engine::Ref<engine::GameObject> m_contentDisabled;
};
