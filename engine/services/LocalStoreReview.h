#pragma once

#include "engine/services/StoreReview.h"

namespace engine {

// The review request of desktop builds: the game's store page opens through
// the outside links (the system browser). Built without a prompt, it stands
// for a platform that has none.
class LocalStoreReview : public StoreReview {
public:
    explicit LocalStoreReview(bool hasPrompt = true) : m_hasPrompt(hasPrompt) {}

    bool HasPrompt() const override { return m_hasPrompt; }
    void RequestReview(std::string_view storePage) override;

    int Requests() const { return m_requests; }

private:
    bool m_hasPrompt;
    int m_requests = 0;
};

}  // namespace engine
