#pragma once

#include "engine/core/Event.h"

// The coin wallet as the game uses it: changes go to the stored balance and
// then tell every subscriber (the coin counters).
class ResourceManager {
public:
    static constexpr int CoinsForAd = 20;
    static inline engine::Event<> OnCoinCountChanged;

    static void AddCoins(int count);
    // Does not check the balance; callers ask CanAfford first.
    static void DeductCoins(int count);
    static bool CanAfford(int price);
};
