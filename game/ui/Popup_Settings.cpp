#include "game/ui/Popup_Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/progress/ResourceManager.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "game/ui/SettingsConfig.h"

// Checked again here, whatever set it: the address goes to another program.
void Popup_Settings::OpenMoreGames() {
    if (!SettingsConfig::IsWebAddress(m_moreGamesURL)) {
        engine::Log::Warning("Not opening '" + m_moreGamesURL + "': it is not an http or https address");
        return;
    }
    engine::Platform* platform = engine::Platform::Current();
    if (platform == nullptr) {
        engine::Log::Warning("No platform to open " + m_moreGamesURL + " with");
        return;
    }
    platform->OpenURL(m_moreGamesURL);
}

void Popup_Settings::ResetGame() {
    SceneController::WipeProgressAndRestart();
}

// The platform's achievement service has no client in this build yet; the
// button stays so the popup keeps its final layout.
void Popup_Settings::OpenAchievements() {
    engine::Log::Info("No achievement service in this build; there is no achievements screen to open");
}

void Popup_Settings::GiveMoney() {
    ResourceManager::AddCoins(kDeveloperCoins);
}

void Popup_Settings::UnlockAllLevels() {
    Quill::Save::SetBool(SaveKeys::CheatUnlock, true);
    SceneController::Restart();
}
