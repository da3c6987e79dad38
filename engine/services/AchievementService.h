#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The platform's achievement service: sign-in, progress reports and the
// platform's own achievements screen. The running implementation is local
// (LocalAchievements); a phone build plugs in its platform's service here.
class AchievementService {
public:
    // Runs once, on the main thread, with whether the service did it.
    using Answer = std::function<void(bool succeeded)>;

    virtual ~AchievementService() = default;

    virtual bool IsSignedIn() const = 0;
    // Asks the service to sign the local player in.
    virtual void SignIn(Answer answered) = 0;
    // Reports `percent` of achievement `id` (100: unlocked); a service
    // ignores a report that does not raise what it has.
    virtual void ReportProgress(std::string_view id, double percent, Answer answered) = 0;
    // Shows the platform's achievements screen over the game.
    virtual void ShowAchievementsScreen() = 0;

    // The implementation in use; the local one unless another was installed.
    static AchievementService& Current();
    // Installs `service` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(AchievementService* service);
};

}  // namespace engine
