#pragma once

#include "engine/core/Event.h"

// The coin wallet as the game uses it: changes go to the stored balance and
// then tell every subscriber (the coin counters).
class ResourceManager {
public:
    static constexpr int CoinsForAd = 20;
    static inline engine::Event<> OnCoinCountChanged;

    // The balance to show, never negative. A balance the store holds as
    // negative or cannot read as a count (a damaged or edited store) is set
    // to 0 when first read, with one warning.
    static int Coins();
    // Past the largest count the wallet stays full rather than wrapping.
    static void AddCoins(int count);
    // Does not check the balance; callers ask CanAfford first.
    static void DeductCoins(int count);
    static bool CanAfford(int price);
};
