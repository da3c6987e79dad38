/*
 * Leaves the tutorial for the menu through the loading screen.
 */
#include "game/ingame_ui/Popup_TutorialLevelEnd.h"

#include "game/scenes/SceneController.h"

void Popup_TutorialLevelEnd::Confirm() {
    SceneController::LoadMenu(LoadingStyle::LoadingScreen);
}
