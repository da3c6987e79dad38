/*
 * Passes the button's click on to SceneController's restart.
 */
#include "game/ui/ButtonRestart.h"

#include "game/scenes/SceneController.h"

void ButtonRestart::Restart() {
    SceneController::Restart();
}
