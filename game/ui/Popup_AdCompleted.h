#pragma once

#include "engine/core/Ref.h"
#include "game/ui/Popup.h"

namespace engine {
class Text;
}

// Tells the player a rewarded ad paid out, with the coins it gave.
class Popup_AdCompleted : public Popup {
public:
    void Start() override;

    engine::Ref<engine::Text> m_coinAmount;  // scene data
};
