/*
 * Notes the level's high score ahead of the popup and sends its two buttons to the scene
 * controller.
 */
#include "game/ingame_ui/Popup_LevelEnd.h"

#include "game/leaderboards/Leaderboard.h"
#include "game/progress/RaceState.h"
#include "game/scenes/SceneController.h"

// Without a current level m_previousBest keeps its earlier value, 0 at first.
void Popup_LevelEnd::Setup() {
    if (const LevelData* level = RaceState::CurrentLevel.Get()) {
        m_previousBest = Leaderboard::GetPlayerHighscore(level->LeaderboardID);
    }
}

void Popup_LevelEnd::Open() {
    Popup::Open();
}

void Popup_LevelEnd::Confirm() {
    SceneController::LoadMenu(LoadingStyle::LoadingScreen);
}

void Popup_LevelEnd::Restart() {
    SceneController::Restart();
}
