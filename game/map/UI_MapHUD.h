#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// The map's heads-up display: the coin balance, which counts up or down to
// every new balance over half a second, and the total stars, set once when
// the map starts. It fades out while a popup or the boat shop covers the
// map: they show their own balance and close buttons where the HUD's pills
// and buttons would peek out beside them or lie under them.
class UI_MapHUD : public engine::Behaviour {
public:
    static constexpr float kCountSeconds = 0.5f;  // game time
    static constexpr float kFadeSeconds = 0.2f;   // real time, so also on a paused game

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Scene data; m_textStars may be unset, and so may m_fade for a counter
    // that is itself on a covering panel.
    engine::Ref<engine::Text> m_textCoins;
    engine::Ref<engine::Text> m_textStars;
    engine::Ref<engine::CanvasGroup> m_fade;

    // A map popup, a popup of the generic layer or the boat shop is up.
    static bool IsMapCovered();

private:
    void OnCoinCountChanged();
    engine::Sequence CoinCountRoutine();
    int ShownCoins() const;
    void ShowCoins(int coins);

    engine::SequenceHandle m_coinCountRoutine;
    engine::EventToken m_coinsChanged = 0;
};
