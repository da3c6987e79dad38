/*
 * Passes each button of the settings popup on to the service that does the work, and keeps no
 * state of its own beyond the address.
 */
#include "game/ui/Popup_Settings.h"

#include "engine/services/OutsideLinks.h"
#include "game/progress/ResourceManager.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "game/services/AchievementManager.h"

void Popup_Settings::OpenMoreGames() {
    engine::OutsideLinks::Current().Open(m_moreGamesURL);
}

void Popup_Settings::ResetGame() {
    SceneController::WipeProgressAndRestart();
}

void Popup_Settings::OpenAchievements() {
    AchievementManager::ShowAchievementsUI();
}

void Popup_Settings::GiveMoney() {
    ResourceManager::AddCoins(kDeveloperCoins);
}

void Popup_Settings::UnlockAllLevels() {
    // Stored before the restart, so that the scene finds the flag when it starts again.
    Quill::Save::SetBool(SaveKeys::CheatUnlock, true);
    SceneController::Restart();
}
