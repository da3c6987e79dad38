#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

// The HUD's coin counter: hidden until a coin is collected, then it pops up
// with the old balance, ticks up to the new one half a second later and
// hides a second after that. A coin during the show starts it again.
class UI_Ingame_CoinCounter : public engine::Behaviour {
public:
    static constexpr float kOldBalanceSeconds = 0.5f;  // game time
    static constexpr float kNewBalanceSeconds = 1.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Scene data: the balance's text, and the animation whose object is the
    // counter's visible part (its default clip pops it).
    engine::Ref<engine::Text> m_textCoins;
    engine::Ref<engine::Animation> m_animator;

private:
    void OnCoinCountChanged();
    engine::Sequence Show();
    void SetVisible(bool visible);

    engine::SequenceHandle m_sequence;
    engine::EventToken m_coinsChanged = 0;
};
