#pragma once

#include <string_view>

#include "engine/core/SingletonBehaviour.h"

// The game's gateway to the platform's achievement service. On the surviving
// start-up objects it signs the player in once, when it starts (no retry: a
// player who is not signed in gets no reports until the next start). Every
// report goes through ReportProgress, which sends nothing, and keeps
// nothing for later, while the player is signed out.
class AchievementManager : public engine::SingletonBehaviour<AchievementManager> {
public:
    void Start() override;

    // `progress` in percent; the game always passes 100 (unlocked). The
    // service's answer is only logged.
    static void ReportProgress(std::string_view id, double progress);
    // The platform's achievements screen; nothing while signed out.
    static void ShowAchievementsUI();
};
