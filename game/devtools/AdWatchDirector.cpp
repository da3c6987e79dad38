/*
 * Waits in a sequence until the advertising service is initialized, then requests one rewarded ad
 * and logs whichever callback answers.
 */
#include "game/devtools/AdWatchDirector.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Advertising.h"
#include "game/progress/ResourceManager.h"
#include "game/progress/RewardedCoins.h"

void AdWatchDirector::Start() {
    DontDestroyOnLoad(gameObject());
    StartSequence(Watch());
}

engine::Sequence AdWatchDirector::Watch() {
    co_await engine::WaitUntil([] { return engine::Advertising::Current().IsInitialized(); });
    RewardedCoins::Watch(
        [] {
            // The amount is read from CoinsForAd, not measured from the player's balance.
            engine::Log::Info("Rewarded ad finished: " + std::to_string(ResourceManager::CoinsForAd) +
                              " coins granted");
        },
        [] { engine::Log::Info("Rewarded ad failed"); });
}
