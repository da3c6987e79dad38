/*
 * Gives access to the installed review service through a slot of its own, with LocalStoreReview
 * while none is installed.
 */
#include "engine/services/StoreReview.h"

#include "engine/services/LocalStoreReview.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

using Slot = ServiceSlot<StoreReview, LocalStoreReview>;

}  // namespace

StoreReview& StoreReview::Current() {
    return Slot::Current();
}

void StoreReview::Use(StoreReview* review) {
    Slot::Use(review);
}

}  // namespace engine
