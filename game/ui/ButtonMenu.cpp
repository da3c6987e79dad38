/*
 * Hands the button's click to SceneController, asking for the loading screen style.
 */
#include "game/ui/ButtonMenu.h"

#include "game/scenes/SceneController.h"

void ButtonMenu::LoadMenu() {
    SceneController::LoadMenu(LoadingStyle::LoadingScreen);
}
