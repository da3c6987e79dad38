/*
 * Counts a request and opens the store page through OutsideLinks, or does neither without a
 * prompt.
 */
#include "engine/services/LocalStoreReview.h"

#include "engine/services/OutsideLinks.h"

namespace engine {

void LocalStoreReview::RequestReview(std::string_view storePage) {
    if (!m_hasPrompt) {
        return;
    }
    ++m_requests;
    OutsideLinks::Current().Open(storePage);
}

}  // namespace engine
