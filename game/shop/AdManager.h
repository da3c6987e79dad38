#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/services/Advertising.h"

// The game's only gateway to the advertising service. Created with the
// start-up objects and kept across scene changes. One rewarded request is
// tracked at a time: a new request replaces the callbacks of the one before,
// so an earlier ad still on screen reports to the newer request's callbacks.
class AdManager : public engine::SingletonBehaviour<AdManager> {
public:
    static constexpr std::string_view RewardedPlacement = "rewardedVideo";

    // Safe to call more than once; only the first call initializes the service.
    static void Initialize();

    // Asks for a rewarded ad. When one is ready it is shown and, in a later
    // frame, `success` runs if it finished or `failed` if it failed; a skip
    // runs neither (the player gets nothing and is told nothing). Without a
    // ready ad nothing is shown and nothing runs: false. Callbacks that act on
    // the asking component should hold a Ref to it, which may be gone by then.
    static bool ShowRewardedAd(std::function<void()> success, std::function<void()> failed);

    // The latest request's callbacks; they stay after they ran.
    static inline std::function<void()> OnRewardedAdCompleted;
    static inline std::function<void()> OnRewardedAdFailed;
    // Every end of a shown rewarded ad, after the request's callback, with
    // how it ended (for screens that follow every result, skips included).
    static inline engine::Event<engine::Advertising::Result> OnRewardedAdEnded;

    // Advertising ids of the game, per platform family; set by the content.
    static inline std::string GameIdIOS;
    static inline std::string GameIdOther;

protected:
    void AwakeSingleton() override;

private:
    static void OnAdEnded(engine::Advertising::Result result);
};
