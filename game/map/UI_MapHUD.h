#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

// The map's heads-up display: the coin balance, which counts up or down to
// every new balance over half a second, and the total stars, set once when
// the map starts.
class UI_MapHUD : public engine::Behaviour {
public:
    static constexpr float kCountSeconds = 0.5f;  // game time

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Scene data; m_textStars may be unset.
    engine::Ref<engine::Text> m_textCoins;
    engine::Ref<engine::Text> m_textStars;

private:
    void OnCoinCountChanged();
    engine::Sequence CoinCountRoutine();
    int ShownCoins() const;
    void ShowCoins(int coins);

    engine::SequenceHandle m_coinCountRoutine;
    engine::EventToken m_coinsChanged = 0;
};
