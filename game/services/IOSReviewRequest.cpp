/*
 * Asks the platform's review service for its prompt, passing the configured store page; where
 * there is no prompt it logs that and returns without reading the configuration.
 */
#include "game/services/IOSReviewRequest.h"

#include "engine/core/Log.h"
#include "engine/services/StoreReview.h"
#include "game/services/ServicesConfig.h"

void IOSReviewRequest::RequestReview() {
    engine::StoreReview& review = engine::StoreReview::Current();
    if (!review.HasPrompt()) {
        engine::Log::Info("Native iOS review request wasn't performed due to incompatible platform.");
        return;
    }
    review.RequestReview(ServicesConfig::Current().storePageURL);
}
