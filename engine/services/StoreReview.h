#pragma once

#include <string_view>

namespace engine {

// The store's review request. A platform with a native prompt shows it; one
// without asks nothing. The running implementation is local
// (LocalStoreReview).
class StoreReview {
public:
    virtual ~StoreReview() = default;

    // Whether RequestReview can ask the player anything here.
    virtual bool HasPrompt() const = 0;
    // Asks the player to review the game; `storePage` is the game's page in
    // the store, for a platform whose prompt is that page.
    virtual void RequestReview(std::string_view storePage) = 0;

    // The implementation in use; the local one unless another was installed.
    static StoreReview& Current();
    // Installs `review` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(StoreReview* review);
};

}  // namespace engine
