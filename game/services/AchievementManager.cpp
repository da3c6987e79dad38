/*
 * Passes sign-in, progress reports and the achievements screen on to the current platform service,
 * asking first whether the player is signed in. The service's answers arrive in callbacks that do
 * nothing but log.
 */
#include "game/services/AchievementManager.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AchievementService.h"

namespace {

// As a person writes it: 100, 50.5.
std::string ProgressText(double progress) {
    std::ostringstream text;
    // The stream's default format drops trailing zeros and keeps six significant digits;
    // std::to_string would write 100.000000.
    text << progress;
    return text.str();
}

}  // namespace

void AchievementManager::Start() {
    engine::AchievementService& service = engine::AchievementService::Current();
    if (service.IsSignedIn()) {
        return;
    }
    service.SignIn([](bool succeeded) {
        engine::Log::Info(succeeded ? "Authentication successful" : "Authentication failed");
    });
}

void AchievementManager::ReportProgress(std::string_view id, double progress) {
    engine::AchievementService& service = engine::AchievementService::Current();
    if (!service.IsSignedIn()) {
        return;
    }
    // The callback holds its own copy of the id, as the view's characters need not live until the
    // service answers.
    service.ReportProgress(id, progress, [report = std::string(id), progress](bool succeeded) {
        if (succeeded) {
            engine::Log::Info("Reported achievement: " + report +
                              " with progress: " + ProgressText(progress));
        } else {
            engine::Log::Warning("Failed to report achievement: " + report);
        }
    });
}

void AchievementManager::ShowAchievementsUI() {
    engine::AchievementService& service = engine::AchievementService::Current();
    if (service.IsSignedIn()) {
        service.ShowAchievementsScreen();
    }
}
