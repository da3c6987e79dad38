#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/AchievementService.h"

namespace engine {

// The achievement service of desktop builds. The progress of each
// achievement is kept in kFileName in the data folder (a JSON object of
// percent by id), so unlocks survive a restart (without a data folder, for
// the service's life); an achievement that reaches
// 100 % for the first time is raised through OnUnlocked, which the game's
// banner shows. Its mode makes the sign-in succeed or fail, so both ways can
// be seen and tested. Answers come at once, on the calling (main) thread.
class LocalAchievements : public AchievementService {
public:
    enum class Mode {
        SignsIn,  // the sign-in succeeds
        Refuses,  // the sign-in fails: the player stays signed out
    };
    static constexpr const char* kFileName = "achievements.json";
    static constexpr double kUnlocked = 100.0;  // percent

    // The id of an achievement unlocked just now, by any local service.
    static inline Event<const std::string&> OnUnlocked;
    // The achievements screen was asked for: the kept progress, percent by id.
    static inline Event<const std::map<std::string, double>&> OnScreenShown;

    explicit LocalAchievements(Mode mode = Mode::SignsIn) : m_mode(mode) {}

    bool IsSignedIn() const override { return m_signedIn; }
    void SignIn(Answer answered) override;
    void ReportProgress(std::string_view id, double percent, Answer answered) override;
    // There is no platform screen here: the kept progress is logged and
    // raised through OnScreenShown, which the game's banner sums up.
    void ShowAchievementsScreen() override;

    // Every report this service took, repeats included, in order.
    const std::vector<std::string>& Received() const { return m_received; }
    int ScreensShown() const { return m_screensShown; }
    // The progress kept, percent by id: in the data folder, or for this
    // service's life where there is none.
    std::map<std::string, double> Stored() const;

private:
    void Keep(const std::map<std::string, double>& progress);

    Mode m_mode;
    bool m_signedIn = false;
    std::vector<std::string> m_received;
    int m_screensShown = 0;
    std::map<std::string, double> m_withoutFolder;
};

}  // namespace engine
