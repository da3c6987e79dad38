#include "game/shop/AdManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

void AdManager::AwakeSingleton() {
    DontDestroyOnLoad(gameObject());
}

// The service keeps whether it was initialized, so that a second call (the
// start-up object runs again after a progress wipe) leaves it alone.
void AdManager::Initialize() {
    engine::Advertising& service = engine::Advertising::Current();
    if (service.IsInitialized()) {
        return;
    }
    const std::string& gameId = engine::Application::IsIOS() ? GameIdIOS : GameIdOther;
    service.Initialize(gameId, false);
}

bool AdManager::ShowRewardedAd(std::function<void()> success, std::function<void()> failed) {
    OnRewardedAdCompleted = std::move(success);
    OnRewardedAdFailed = std::move(failed);
    engine::Advertising& service = engine::Advertising::Current();
    if (!service.IsReady(RewardedPlacement)) {
        engine::Log::Info("No rewarded ad is ready");
        return false;
    }
    service.Show(RewardedPlacement, OnAdEnded);
    return true;
}

// A callback runs from a copy: it may ask for the next ad, which replaces
// the stored callbacks while it runs.
void AdManager::OnAdEnded(engine::Advertising::Result result) {
    using Result = engine::Advertising::Result;
    const std::function<void()> callback = result == Result::Finished ? OnRewardedAdCompleted
                                           : result == Result::Failed ? OnRewardedAdFailed
                                                                      : nullptr;
    if (callback) {
        callback();
    }
    if (result == Result::Skipped) {
        engine::Log::Info("The ad was skipped before reaching the end.");
    }
    OnRewardedAdEnded.Raise(result);
}
