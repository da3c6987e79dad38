/*
 * Runs one timed show per change of the coin count. The event stops the show in progress and
 * starts a new one, so a single sequence at a time writes the text and hides the counter.
 */
#include "game/ingame_ui/UI_Ingame_CoinCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourceManager.h"

void UI_Ingame_CoinCounter::Start() {
    SetVisible(false);
}

void UI_Ingame_CoinCounter::OnEnable() {
    m_coinsChanged = ResourceManager::OnCoinCountChanged.Subscribe([this] { OnCoinCountChanged(); });
}

void UI_Ingame_CoinCounter::OnDisable() {
    ResourceManager::OnCoinCountChanged.Unsubscribe(m_coinsChanged);
    m_coinsChanged = 0;
}

void UI_Ingame_CoinCounter::OnCoinCountChanged() {
    // Left running, the older show would hide the counter in the middle of the newer one.
    StopSequence(m_sequence);
    m_sequence = StartSequence(Show());
}

// A coin in a level adds exactly one, so the old balance is one less.
engine::Sequence UI_Ingame_CoinCounter::Show() {
    SetVisible(true);
    if (m_animator) {
        m_animator->Play();
    }
    // Read once, so both texts belong to the same balance: with 12 coins the show goes from 11 to
    // 12.
    const int coins = ResourceManager::Coins();
    if (m_textCoins) {
        m_textCoins->SetText(std::to_string(coins - 1));
    }
    co_await engine::WaitSeconds(kOldBalanceSeconds);
    if (m_textCoins) {
        m_textCoins->SetText(std::to_string(coins));
    }
    co_await engine::WaitSeconds(kNewBalanceSeconds);
    SetVisible(false);
}

void UI_Ingame_CoinCounter::SetVisible(bool visible) {
    if (m_animator) {
        m_animator->gameObject().SetActive(visible);
    }
}
