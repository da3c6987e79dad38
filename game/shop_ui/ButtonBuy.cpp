/*
 * Writes a boat's price on the button and drives the highlight: HighlightPrice starts the fade and
 * Setup restores the resting colour. A part not set in the scene is skipped.
 */
#include "game/shop_ui/ButtonBuy.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/environment/ColorFadeEffect.h"
#include "game/shop/CustomBoat.h"

namespace {

constexpr engine::Color kRestingColour{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void ButtonBuy::SetPrice(const CustomBoat& boat) {
    if (m_textPrice) {
        m_textPrice->SetText(std::to_string(boat.UnlockPrice));
    }
}

void ButtonBuy::Setup() {
    if (m_highlightPrice) {
        m_highlightPrice->SetColor(kRestingColour);
    }
}

void ButtonBuy::HighlightPrice() {
    if (m_highlightPrice) {
        m_highlightPrice->StartFade();
    }
}
