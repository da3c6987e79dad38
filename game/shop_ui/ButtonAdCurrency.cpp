#include "game/shop_ui/ButtonAdCurrency.h"

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/progress/ResourceManager.h"
#include "game/progress/RewardedCoins.h"
#include "game/save/ToggleButton.h"
#include "game/ui/UI_Generic.h"

namespace {

std::function<void()> OnGenericLayer(void (UI_Generic::*open)()) {
    return [open] {
        if (UI_Generic* layer = UI_Generic::Instance()) {
            (layer->*open)();
        }
    };
}

}  // namespace

void ButtonAdCurrency::Start() {
    ButtonTarget::Start();
    if (m_textPrice) {
        m_textPrice->SetText("+" + std::to_string(ResourceManager::CoinsForAd));
    }
}

void ButtonAdCurrency::OnEnable() {
    if (m_toggle) {
        m_toggle->SetEnabled(true);
    }
    IsAvailable = true;
}

// The popups are looked up when the ad ends: the layer may have changed with
// a scene change in between.
void ButtonAdCurrency::OnClick() {
    RewardedCoins::Watch(OnGenericLayer(&UI_Generic::OpenAdCompleted),
                         OnGenericLayer(&UI_Generic::OpenAdFailed));
}
