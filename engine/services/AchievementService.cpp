/*
 * Forwards both static calls to one ServiceSlot type, which pairs the interface with
 * LocalAchievements, so Use and Current share its selection.
 */
#include "engine/services/AchievementService.h"

#include "engine/services/LocalAchievements.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

using Slot = ServiceSlot<AchievementService, LocalAchievements>;

}  // namespace

AchievementService& AchievementService::Current() {
    return Slot::Current();
}

void AchievementService::Use(AchievementService* service) {
    Slot::Use(service);
}

}  // namespace engine
