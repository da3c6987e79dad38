/*
 * Forwards both static calls to one ServiceSlot type, which pairs the interface with
 * LocalAnalytics, so Use and Current share its selection.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/services/LocalAnalytics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

using Slot = ServiceSlot<AnalyticsService, LocalAnalytics>;

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    return Slot::Current();
}

void AnalyticsService::Use(AnalyticsService* service) {
    Slot::Use(service);
}

}  // namespace engine
