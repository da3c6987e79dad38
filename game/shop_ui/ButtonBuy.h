#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class ColorFadeEffect;
class CustomBoat;

// The shop's buy button: the selected boat's price, which flashes when the
// player cannot afford it.
class ButtonBuy : public engine::Behaviour {
public:
    void SetPrice(const CustomBoat& boat);
    // The price back in its resting white, any flash stopped.
    void Setup();
    void HighlightPrice();

    // Scene data.
    engine::Ref<engine::Text> m_textPrice;
    engine::Ref<ColorFadeEffect> m_highlightPrice;
};
