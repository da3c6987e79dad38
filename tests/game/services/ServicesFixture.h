#pragma once

#include <string>
#include <vector>

#include "engine/services/LocalAchievements.h"
#include "engine/services/LocalOutsideLinks.h"
#include "game/progress/RaceState.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/VersionCheck.h"
#include "game/services/AchievementIDs.h"
#include "tests/game/services/AnalyticsFile.h"
#include "tests/game/services/ServiceInstall.h"
#include "tests/support/LaunchedGameFixture.h"

namespace testsupport {

// The real game on a store whose tutorial is finished, with local services
// of its own: achievements the start-up signs in to, links that are only
// recorded, and the analytics file in the test's data folder.
class ServicesFixture : public LaunchedGameFixture {
protected:
    ServicesFixture() {
        store().SetInt(SaveKeys::Version, VersionCheck::Version);
        store().SetInt(SaveKeys::TutorialFinished, 1);
    }
    ~ServicesFixture() override { RaceState::CurrentLevel = nullptr; }

    std::vector<std::string> Analytics() const { return AnalyticsNames(folder.path()); }
    static const std::string& Id(AchievementIDs::ID id) { return AchievementIDs::GetPlatformSpecificID(id); }

    engine::LocalAchievements achievements;
    engine::LocalOutsideLinks links{false};
    ServiceInstall<engine::AchievementService> achievementsInstalled{achievements};
    ServiceInstall<engine::OutsideLinks> linksInstalled{links};
};

}  // namespace testsupport
