/*
 * Credits the coins before running the caller's success callback, so that callback already finds
 * the new balance in the wallet.
 */
#include "game/progress/RewardedCoins.h"

#include "game/progress/ResourceManager.h"
#include "game/shop/AdManager.h"

bool RewardedCoins::Watch(std::function<void()> granted, std::function<void()> failed) {
    return AdManager::ShowRewardedAd(
        [granted = std::move(granted)] {
            ResourceManager::AddCoins(ResourceManager::CoinsForAd);
            if (granted) {
                granted();
            }
        },
        std::move(failed));
}
