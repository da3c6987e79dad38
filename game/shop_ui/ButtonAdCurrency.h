#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ButtonTarget.h"

namespace engine {
class Text;
}

class ToggleButton;

// The shop's offer of coins for a rewarded ad, on its button: a click asks
// for the ad; a finished one adds the coins and opens the ad-completed
// popup, a failed one the ad-failed popup, both on the generic layer. A skip,
// or no ad ready, shows nothing.
class ButtonAdCurrency : public ButtonTarget {
public:
    void Start() override;
    // Each time it is shown it offers itself as usable again.
    void OnEnable() override;

    // Whether the shop may offer it; true whenever it is shown.
    bool IsAvailable = false;

    // Scene data.
    engine::Ref<engine::Text> m_textPrice;
    engine::Ref<ToggleButton> m_toggle;

private:
    void OnClick() override;
};
