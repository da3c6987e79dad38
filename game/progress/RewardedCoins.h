#pragma once

#include <functional>

// The boat shop's offer of coins for a rewarded ad. A finished ad adds
// ResourceManager::CoinsForAd to the wallet and then runs `granted` (the
// ad-completed popup opens); a failed one runs `failed` (the ad-failed
// popup). A skip, or no ad ready, grants and runs nothing.
class RewardedCoins {
public:
    // Whether an ad is shown (false: none was ready).
    static bool Watch(std::function<void()> granted, std::function<void()> failed);
};
